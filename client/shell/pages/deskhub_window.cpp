#include "client/shell/pages/deskhub_window.h"

#include "client/shell/pages/home_page.h"
#include "client/shell/pages/list_page.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk) {
  auto window = std::make_unique<MainWindow>(desk);
  std::map<DeskhubPage, ListPage*> pages;
  for (const PageDescriptor* descriptor : ListPageDescriptors()) {
    auto* page = new ListPage(*descriptor, *window);
    window->SetPage(descriptor->page, page->Content());
    pages[descriptor->page] = page;
  }
  auto* home = new HomePage(*window, std::move(pages));
  window->SetPage(DeskhubPage::kWelcome, home->Content());
  // The appointments are a calendar, not a list; the page's New is New Appointment.
  window->SetPage(DeskhubPage::kAppointments, {.new_item = window->Command("actNewAppointment")});
  return window;
}

}  // namespace vex::client
