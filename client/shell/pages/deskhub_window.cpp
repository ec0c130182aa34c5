#include "client/shell/pages/deskhub_window.h"

#include "client/shell/pages/home_page.h"
#include "client/shell/pages/list_page.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk) {
  auto window = std::make_unique<MainWindow>(desk);
  std::map<DeskhubPage, ListPage*> pages;
  for (const PageSpec* spec : ListPageSpecs()) {
    auto* page = new ListPage(*spec, *window);
    window->SetPage(spec->page, page->Content());
    pages[spec->page] = page;
  }
  auto* home = new HomePage(*window, std::move(pages));
  window->SetPage(DeskhubPage::kWelcome, home->Content());
  // The appointments are a calendar, not a list; the page's New is New Appointment.
  window->SetPage(DeskhubPage::kAppointments, {.new_item = window->Command("actNewAppointment")});
  return window;
}

}  // namespace vex::client
