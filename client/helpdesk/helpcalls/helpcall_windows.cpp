/*
 * Registers the "qmHelpcalls" openers, which open a call by id, create a blank one, or create one
 * from an item link. Each lambda keeps a reference to desk, so the desk must outlive them.
 */
#include "client/helpdesk/helpcalls/helpcall_windows.h"

#include "client/helpdesk/helpcalls/helpcall_window.h"

namespace vex::client {

void RegisterHelpcallWindows(Desk& desk) {
  desk.openers.Register(
      "qmHelpcalls",
      {.open = [&desk](std::int32_t id) { HelpcallWindow::Open(desk, id); },
       .create = [&desk] { HelpcallWindow::NewHelpcall(desk); },
       .create_for =
           [&desk](const ItemLink& about) {
             std::optional<CustomerKey> customer;
             // A customer key is set only when the link names a customer type; otherwise the new
             // call gets no customer.
             if (!about.customer_type.empty()) customer = CustomerKey{about.customer_id, about.customer_type};
             HelpcallWindow::CreateWithReferences(desk, *ReferencesOf(about), customer);
           }});
}

}  // namespace vex::client
