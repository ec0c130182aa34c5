// An ini file on disk. Reads share one parsed copy per file (a missing file is one empty copy),
// kept while no change to the file shows in its folder's inotify watch, so that a read costs no
// stat, only a look at the watch's queue (a change is queued before the call that made it
// returns; within a Scope only its first read looks); without a watch, while the file's device,
// inode, size and modification and change times (to the nanosecond) stay the same, so that a
// read costs one stat. A change the watch cannot see (the file edited through a hard link in
// another folder or from outside the mount that put it there, a folder link switched) shows
// within a second: once a second one read checks the files and folders as their paths name
// them now. A copy read while the file was younger than any file system's clock tick is read
// again, so a change in place that keeps all of them is not missed either. Writes go through one
// process-wide lock as read-from-disk, change one key, write-to-temporary-then-rename, so
// concurrent writers of different keys lose none, a write keeps every value it does not set,
// and readers never see a half-written file. Written files are 0600. A write keeps the file's
// identity: a link is followed and the file it points to replaced in its own folder; a file with
// other names (hard links), and one that cannot be replaced beside itself (a file mounted over
// another, as a container is handed its settings), is read and written in place under its own
// lock, which the reads and the writers through its other names take too.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vex {

class IniDocument;

class IniWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // nullopt when the file, the section or the key is missing (an unreadable file counts as
  // missing).
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // The whole parsed file at once, for a reader of several keys (an unreadable file is empty).
  // The same object while the file is unchanged, so a reader may keep what it derived from it.
  std::shared_ptr<const IniDocument> Document() const;

  // Throws std::invalid_argument for a name or value an ini line cannot hold, IniWriteError
  // (naming the file, not its folder) when the file cannot be written; the file is then left as
  // it was, unless a write in place failed midway.
  void Write(std::string_view section, std::string_view key, std::string_view value) const;

  const std::string& Path() const { return path_; }

  // While one is open on a thread (they nest), that thread's reads look for changes once, at the
  // first read, instead of at every read: a server opens one for each message, which then reads
  // its files as they were when it first read one, at the cost of one system call. Writes still
  // read the file every time.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  std::string path_;
};

}  // namespace vex
