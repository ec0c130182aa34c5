#include "client/shell/pages/deskhub_window.h"

#include "client/shell/pages/home_page.h"
#include "client/shell/pages/inventory_commands.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/mail_check.h"
#include "client/shell/pages/network_page.h"

namespace vex::client {

std::unique_ptr<MainWindow> MakeDeskhubWindow(Desk& desk) {
  auto window = std::make_unique<MainWindow>(desk);
  std::map<DeskhubPage, ListPage*> pages;
  for (const PageDescriptor* descriptor : ListPageDescriptors()) {
    auto* page = new ListPage(*descriptor, *window);
    window->SetPage(descriptor->page, page->Content());
    pages[descriptor->page] = page;
  }
  auto* home = new HomePage(*window, pages);
  window->SetPage(DeskhubPage::kWelcome, home->Content());
  window->SetPage(DeskhubPage::kNetworks, (new NetworksPage(*window, *pages.at(DeskhubPage::kNetworks)))->Content());
  AddInventoryCommands(*window, *pages.at(DeskhubPage::kAlerts), *pages.at(DeskhubPage::kSpareParts));
  new MailCheck(*window, *home, *pages.at(DeskhubPage::kMessages));
  // The appointments are a calendar, not a list; the page's New is New Appointment.
  window->SetPage(DeskhubPage::kAppointments, {.new_item = window->Command("actNewAppointment")});
  return window;
}

}  // namespace vex::client
