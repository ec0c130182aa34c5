// VexDeskhub: the desktop client's composition root. It finds its server (the first argument, or
// the stored "Server URL"), logs the technician on, makes the desk with every window family's
// openers and shows the main window until it closes; a cancelled logon ends the program. A logon
// after an authentication failure may bring another user: the main window follows it.
#include "client/deskhub/desk_windows.h"
#include "client/shell/pages/deskhub_window.h"
#include "client/shell/session/client_settings.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/guarded_application.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/working_window.h"
#include "vex/lib/paths.h"

int main(int argc, char** argv) {
  vex::client::GuardedApplication application(argc, argv);
  QApplication::setApplicationDisplayName("VEX Desk Hub");
  vex::client::ShowBusyCursorWhileCallsWait();
  vex::client::FollowWorkingWindow();
  vex::client::ClientSettings settings;
  vex::client::ServerAccess access(settings, vex::lib::GetAppPath(),
                                   vex::client::ServerAccess::StartServer(QApplication::arguments(), settings));
  vex::client::SetLanguage(settings, access.Language());
  const vex::lib::ModuleSet modules = vex::client::DeskhubModules();
  if (!vex::client::Logon(access, modules, true)) return 1;
  vex::client::DialogPrompts prompts(nullptr, nullptr);
  vex::client::MainWindow* main_window = nullptr;  // made after the desk, which takes the check
  // An authentication failure of a later call shows the logon again; the main window follows it.
  const vex::client::ResultCheck check(prompts, [&] { vex::client::LogonAgain(access, modules, main_window); });
  vex::client::Desk desk(access, check, prompts);
  vex::client::RegisterDeskWindows(desk);
  const std::unique_ptr<vex::client::MainWindow> window = vex::client::MakeDeskhubWindow(desk);
  main_window = window.get();
  window->show();
  return application.exec();
}
