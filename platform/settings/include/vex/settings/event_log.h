// "EventLog.txt": one line per background error or logged SQL script, each the local time as
// "yyyy-mm-dd hh:nn:ss", a blank and the text, ended by CR LF. The first line a writer puts
// down empties the file, so every run of the process starts the log afresh; later lines are
// appended. Lines are written whole under the writer's lock. The file holds at most a bound of
// bytes: a line that would pass it is dropped, and the first one dropped is replaced by a line
// that says so, until the file is emptied (or removed) or the process starts again.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace vex {

class EventLogWriter {
 public:
  static constexpr std::size_t kMostBytes = std::size_t{16} << 20;

  explicit EventLogWriter(std::size_t most_bytes = kMostBytes) : most_bytes_(most_bytes) {}

  // False when the line could not be written, or was dropped at the bound; the log is then left
  // as it was, but for the line that tells the bound.
  bool Write(const std::string& path, std::string_view text);

 private:
  const std::size_t most_bytes_;
  std::mutex lock_;
  bool created_ = false;
  bool told_full_ = false;  // since the file last had room
};

// Writes to AppPath() + "EventLog.txt" through the process's one writer.
bool WriteEventLog(std::string_view text);
// Writes to `path` through the same writer, so that a start-up fault logged before the first
// service call is not emptied away by that call's first line.
bool WriteEventLogTo(const std::string& path, std::string_view text);

// The current local time as "yyyy-mm-dd hh:nn:ss", as log lines and crash reports stamp it.
std::string LocalTimeStamp();

}  // namespace vex
