/*
 * Builds the main window over the desk: one list page per descriptor wrapped with its tree, the
 * commands over those pages, a home page handed the map of them, and the calendar in the
 * appointments slot.
 */
#include "client/shell/pages/deskhub_window.h"

#include "client/shell/pages/calendar_page.h"
#include "client/shell/pages/home_page.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_commands.h"
#include "client/shell/pages/page_trees.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk) {
  auto window = std::make_unique<MainWindow>(desk);
  std::map<DeskhubPage, ListPage*> pages;
  for (const PageDescriptor* descriptor : ListPageDescriptors()) {
    auto* page = new ListPage(*descriptor, *window);
    window->SetPage(descriptor->page, PageWithTree(*page));
    pages[descriptor->page] = page;
  }
  // The commands are added while the map still holds the pages, before the map moves into the home
  // page.
  AddPageCommands(*window, pages);
  auto* home = new HomePage(*window, std::move(pages));
  window->SetPage(DeskhubPage::kWelcome, home->Content());
  // The appointments are a calendar, not a list.
  window->SetPage(DeskhubPage::kAppointments, (new CalendarPage(*window))->Content());
  return window;
}

}  // namespace vex::client
