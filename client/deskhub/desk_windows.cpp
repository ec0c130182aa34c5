/*
 * Passes one desk to each window family's registration function in turn, so that once it returns
 * the desk holds the openers of the admin, people, article, help-call and mail windows, the help
 * desk's commands, and the four inventory families' windows.
 */
#include "client/deskhub/desk_windows.h"

#include "client/helpdesk/admin/admin_windows.h"
#include "client/helpdesk/articles/article_windows.h"
#include "client/helpdesk/common/helpdesk_commands.h"
#include "client/helpdesk/helpcalls/helpcall_windows.h"
#include "client/helpdesk/mail/mail_windows.h"
#include "client/helpdesk/people/people_windows.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/networks/network_windows.h"
#include "client/inventory/software/software_windows.h"
#include "client/inventory/stock/stock_windows.h"

namespace vex::client {

// Each family registers its own openers; a family added later is one line here.
void RegisterDeskWindows(Desk& desk) {
  RegisterAdminWindows(desk);
  RegisterPeopleWindows(desk);
  // The help desk's shared commands go on the same desk as the window families' openers.
  RegisterHelpdeskCommands(desk);
  RegisterArticleWindows(desk);
  RegisterHelpcallWindows(desk);
  RegisterMailWindows(desk);
  RegisterMachineWindows(desk);
  RegisterNetworkWindows(desk);
  RegisterSoftwareWindows(desk);
  RegisterStockWindows(desk);
}

}  // namespace vex::client
