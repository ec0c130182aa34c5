/*
 * Reads the scan's SSH settings from the client settings. The known-hosts path defaults to
 * ~/.ssh/known_hosts, and the port keeps SshSettings' own default.
 */
#include "client/shell/session/scan_settings.h"

#include <QDir>

namespace vex::client {

sysinfo::SshSettings ScanSshSettings(const ClientSettings& settings) {
  sysinfo::SshSettings ssh;
  ssh.knownHosts = settings.ReadString("Known Hosts File", QDir::homePath() + "/.ssh/known_hosts").toStdString();
  ssh.port = settings.ReadInteger("SSH Port", ssh.port);
  return ssh;
}

}  // namespace vex::client
