// "EventLog.txt": one line per background error or logged SQL script, each the local time as
// "yyyy-mm-dd hh:nn:ss", a blank and the text, ended by CR LF. The first line a writer puts
// down empties the file, so every run of the process starts the log afresh; later lines are
// appended. Lines are written whole, and the file emptied, under the writer's lock and the file's
// own (flock), which every writer of the file takes, in this process or another. The file holds a
// bound of bytes and keeps the newest lines: a line that would pass it moves the full file aside
// once, to "EventLog.old.txt" (replacing an older one), and a fresh file that begins with a line
// that says so takes its name at once, so that at most twice the bound is on disk and whoever
// fills the log cannot hide what follows.
// A link is followed to the file it names, which moves aside in its own folder; a file that
// cannot be moved without losing its identity (one with other names, one mounted over another)
// is copied aside and emptied in place, as is one that this process may not swap for a fresh
// one (a file system that cannot, a shared folder where the log is another account's). A line's
// text is cut after kMostCharacters characters (each byte that starts no UTF-8 character counting
// as one) and then ends in "...": many lines quote a caller's value in another library's words
// (PostgreSQL's, a mail's parser's), and one such value may be a megabyte.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace vex {

class EventLogWriter {
 public:
  static constexpr std::size_t kMostBytes = std::size_t{16} << 20;
  static constexpr std::size_t kMostCharacters = 2000;

  explicit EventLogWriter(std::size_t most_bytes = kMostBytes) : most_bytes_(most_bytes) {}

  // False when the line could not be written.
  bool Write(const std::string& path, std::string_view text);

 private:
  // Moves the full log at `path`, open and locked as `file`, aside; `file` is then the fresh log,
  // or -1 when none could be opened. Answers the line that tells it.
  std::string MoveAside(const std::string& path, int& file) const;

  const std::size_t most_bytes_;
  std::mutex lock_;
  bool created_ = false;
};

// The name of the log's older generation: "EventLog.old.txt" for "EventLog.txt", ".old" added to
// a name without an extension.
std::string OlderGeneration(const std::string& path);

// Writes to AppPath() + "EventLog.txt" through the process's one writer.
bool WriteEventLog(std::string_view text);
// Writes to `path` through the same writer, so that a start-up fault logged before the first
// service call is not emptied away by that call's first line.
bool WriteEventLogTo(const std::string& path, std::string_view text);

// The current local time as "yyyy-mm-dd hh:nn:ss", as log lines and crash reports stamp it.
std::string LocalTimeStamp();

}  // namespace vex
