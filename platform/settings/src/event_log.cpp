#include "vex/settings/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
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

namespace {

bool WriteWhole(int fd, std::string_view line) {
  // One write with O_APPEND keeps the line whole even beside another process's writer.
  ssize_t written;
  do {
    written = ::write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(line.size());
}

}  // namespace

bool EventLogWriter::Write(const std::string& path, std::string_view text) {
  const std::string stamp = LocalTimeStamp();
  const std::string line = stamp + " " + std::string(text) + "\r\n";
  const std::string full = stamp + " EventLog.txt is full (" + std::to_string(most_bytes_) +
                           " bytes): later lines are dropped until it is emptied or the program starts again\r\n";
  std::lock_guard guard(lock_);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  flags |= created_ ? O_APPEND : O_TRUNC;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // Room is kept for the line that tells the bound, so the file never passes it.
  const bool room = ok && static_cast<std::size_t>(st.st_size) + line.size() + full.size() <= most_bytes_;
  if (room) {
    ok = WriteWhole(fd, line);
    told_full_ = false;
  } else if (ok && !told_full_) {
    told_full_ = WriteWhole(fd, full);
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) created_ = true;
  return ok && room;
}

bool WriteEventLogTo(const std::string& path, std::string_view text) {
  static EventLogWriter writer;
  return writer.Write(path, text);
}

bool WriteEventLog(std::string_view text) { return WriteEventLogTo(AppPath() + "EventLog.txt", text); }

}  // namespace vex
