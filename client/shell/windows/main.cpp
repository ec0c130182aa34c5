// VexDeskhub: the desktop client's composition root. It finds its server (the first argument, or
// the stored "Server URL"), logs the technician on, and ends when the logon is cancelled.
#include <QApplication>

#include "client/shell/session/client_settings.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "vex/lib/paths.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("VEX Desk Hub");
  vex::client::ClientSettings settings;
  vex::client::ServerAccess access(settings, vex::lib::GetAppPath(),
                                   vex::client::ServerAccess::StartServer(QApplication::arguments(), settings));
  vex::client::SetLanguage(settings, access.Language());
  if (!vex::client::Logon(access, vex::client::DeskhubModules(), true)) return 1;
  return 0;
}
