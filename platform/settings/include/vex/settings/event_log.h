// "EventLog.txt": one line per background error or logged SQL script, each the local time as
// "yyyy-mm-dd hh:nn:ss", a blank and the text, ended by CR LF. The first line a writer puts
// down empties the file, so every run of the process starts the log afresh; later lines are
// appended. Lines are written whole under the writer's lock.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace vex {

class EventLogWriter {
 public:
  // False when the line could not be written; the log is then left as it was.
  bool Write(const std::string& path, std::string_view text);

 private:
  std::mutex lock_;
  bool created_ = false;
};

// Writes to AppPath() + "EventLog.txt" through the process's one writer.
bool WriteEventLog(std::string_view text);
// Writes to `path` through the same writer, so that a start-up fault logged before the first
// service call is not emptied away by that call's first line.
bool WriteEventLogTo(const std::string& path, std::string_view text);

// The current local time as "yyyy-mm-dd hh:nn:ss", as log lines and crash reports stamp it.
std::string LocalTimeStamp();

}  // namespace vex
