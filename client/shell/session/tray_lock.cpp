/*
 * Finds and tries the per-server tray lock file. A SHA-256 hex digest of the server string gives a
 * file name without "/" or ":".
 */
#include "client/shell/session/tray_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace vex::client {

QString TrayLockPath(const std::string& server) {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(server), QCryptographicHash::Sha256).toHex();
  return folder + "/VEX Tray " + QString::fromLatin1(digest) + ".lock";
}

bool TrayLockHeld(const std::string& server) {
  const QByteArray path = QFile::encodeName(TrayLockPath(server));
  const int file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A file that cannot be opened counts as held, so callers assume a tray may be running.
  if (file < 0) return true;
  // Our own lock is released when the file closes.
  const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0;
  ::close(file);
  return held;
}

}  // namespace vex::client
