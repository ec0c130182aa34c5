#include "client/helpdesk/admin/admin_windows.h"

#include <memory>

#include "client/helpdesk/admin/group_window.h"
#include "client/helpdesk/admin/group_wizard.h"
#include "client/helpdesk/admin/profile_window.h"
#include "client/helpdesk/admin/system_settings_window.h"
#include "client/helpdesk/admin/user_window.h"
#include "client/helpdesk/admin/user_wizard.h"

namespace vex::client {

void ShowProfile(Desk& desk) { ProfileWindow::Open(desk); }

void ShowSystemSettings(Desk& desk) { SystemSettingsWindow::ShowSettings(desk); }

void RegisterAdminWindows(Desk& desk) {
  // The wizard's "Automatic password" keeps its state between uses for the desk's run.
  auto mail_password = std::make_shared<bool>(true);
  desk.openers.Register("qmUsers", {.open = [&desk](std::int32_t id) { UserWindow::Open(desk, id); },
                                    .create = [&desk, mail_password] { UserWizard::Execute(desk, *mail_password); }});
  desk.openers.Register("qmGroups", {.open = [&desk](std::int32_t id) { GroupWindow::Open(desk, id); },
                                     .create = [&desk] { GroupWizard::ShowWizard(desk); }});
  desk.openers.Register("profile", {.open = [&desk](std::int32_t) { ShowProfile(desk); }});
  desk.openers.Register("system-settings", {.open = [&desk](std::int32_t) { ShowSystemSettings(desk); }});
}

}  // namespace vex::client
