// VexDeskhub: the desktop client's composition root. It finds its server (the first argument, or
// the stored "Server URL"), logs the technician on, makes the desk with every window family's
// openers and shows the main window until it closes; a cancelled logon ends the program.
#include "client/deskhub/desk_windows.h"
#include "client/shell/pages/deskhub_window.h"
#include "client/shell/session/client_settings.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/guarded_application.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "vex/lib/paths.h"

int main(int argc, char** argv) {
  vex::client::GuardedApplication application(argc, argv);
  QApplication::setApplicationDisplayName("VEX Desk Hub");
  vex::client::ShowBusyCursorWhileCallsWait();
  vex::client::ClientSettings settings;
  vex::client::ServerAccess access(settings, vex::lib::GetAppPath(),
                                   vex::client::ServerAccess::StartServer(QApplication::arguments(), settings));
  vex::client::SetLanguage(settings, access.Language());
  const vex::lib::ModuleSet modules = vex::client::DeskhubModules();
  if (!vex::client::Logon(access, modules, true)) return 1;
  vex::client::DialogPrompts prompts(nullptr, nullptr);
  // An authentication failure of a later call shows the logon again.
  const vex::client::ResultCheck check(prompts, [&] { vex::client::Logon(access, modules, false); });
  vex::client::Desk desk(access, check, prompts);
  vex::client::RegisterDeskWindows(desk);
  const std::unique_ptr<vex::client::MainWindow> window = vex::client::MakeDeskhubWindow(desk);
  window->show();
  return application.exec();
}
