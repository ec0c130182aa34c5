#include "vex/settings/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "vex/settings/server_paths.h"

namespace vex {

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

bool EventLogWriter::Write(const std::string& path, std::string_view text) {
  const std::string line = LocalTimeStamp() + " " + std::string(text) + "\r\n";
  std::lock_guard guard(lock_);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  flags |= created_ ? O_APPEND : O_TRUNC;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return false;
  // One write with O_APPEND keeps the line whole even beside another process's writer.
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  const bool ok = ::close(fd) == 0 && written == static_cast<ssize_t>(line.size());
  if (ok) created_ = true;
  return ok;
}

bool WriteEventLogTo(const std::string& path, std::string_view text) {
  static EventLogWriter writer;
  return writer.Write(path, text);
}

bool WriteEventLog(std::string_view text) { return WriteEventLogTo(AppPath() + "EventLog.txt", text); }

}  // namespace vex
