#include "vex/settings/event_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "file_identity.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"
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

std::string OlderGeneration(const std::string& path) {
  const std::size_t name = path.rfind('/') + 1;  // 0 without a folder
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= name) return path + ".old";
  return path.substr(0, dot) + ".old" + path.substr(dot);
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool Lock(int file) {
  int locked;
  do {
    locked = ::flock(file, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  return locked == 0;
}

// `path` opened to append to, under the file's own lock, which every writer of the log takes for
// its line, in this process or another; -1 when it cannot be. A file that another writer moved
// aside while this one waited for it is left for the one the path names now, however often that
// happens: each time, the other writer filled a whole file.
int OpenLocked(const std::string& path) {
  for (;;) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (file.Get() < 0 || !Lock(file.Get())) return -1;
    struct stat opened {};
    struct stat named {};
    if (::fstat(file.Get(), &opened) != 0) return -1;
    if (::stat(path.c_str(), &named) == 0) {
      if (SameFile(opened, named)) return file.Release();
    } else if (errno != ENOENT) {  // a file deleted meanwhile is made again
      return -1;
    }
  }
}

// A fresh log with the full one's permissions, open and locked, put in the place of the full one
// at `target` (open as `full`), whose lines `aside` then names the file of: `older`, or, where that
// cannot take them and the full log cannot take `target` back either, the temporary name it holds.
// -1, the full log still at `target`, where that cannot be done (a file system that cannot swap
// two names, a folder that lets this process move only its own files, an `older` it may not
// replace). The two files swap names at once, so `target` never lacks a file and no file ever has
// two names, wherever the process stops (between the steps, the full log keeps the temporary
// name): no other writer begins a fresh log of its own, and one that waited for the full log's
// lock appends to this one after the line that tells the move.
int FreshInPlaceOf(const std::string& target, const std::string& older, int full, std::string& aside) {
  std::string temporary = target + ".XXXXXX";
  FileDescriptor fresh(::mkostemp(temporary.data(), O_APPEND | O_CLOEXEC));
  if (fresh.Get() < 0) return -1;
  const auto swap = [&] {
    return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
  };
  struct stat log {};
  if (::fstat(full, &log) != 0 || ::fchmod(fresh.Get(), log.st_mode & 0777) != 0 || !Lock(fresh.Get()) || !swap()) {
    ::unlink(temporary.c_str());
    return -1;
  }
  if (::rename(temporary.c_str(), older.c_str()) == 0) {
    aside = older;
    return fresh.Release();
  }
  if (!swap()) {  // the lines stay where they are, rather than be emptied
    aside = temporary;
    return fresh.Release();
  }
  ::unlink(temporary.c_str());
  return -1;
}

// The bytes of the file at `from` as a new file that takes the place of `to`; empty when that
// worked, else why not.
std::string CopyOver(const std::string& from, const std::string& to) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.Get() < 0) return std::strerror(errno);
  std::string temporary = to + ".XXXXXX";
  FileDescriptor copy(::mkostemp(temporary.data(), O_CLOEXEC));  // 0600: the log names callers
  if (copy.Get() < 0) return std::strerror(errno);
  int failure = 0;
  for (char buffer[65536]; failure == 0;) {
    const ssize_t got = ::read(source.Get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || !WriteAll(copy.Get(), {buffer, static_cast<std::size_t>(got)})) failure = errno;
  }
  if (failure == 0 && (::close(copy.Release()) != 0 || ::rename(temporary.c_str(), to.c_str()) != 0)) failure = errno;
  if (failure == 0) return {};
  ::unlink(temporary.c_str());
  return std::strerror(failure);
}

}  // namespace

std::string EventLogWriter::MoveAside(const std::string& path, int& file) const {
  const std::string bound = lib::WithThousands(std::to_string(most_bytes_));
  const std::optional<std::string> target = LinkTarget(path);
  const std::string older = OlderGeneration(target ? *target : path);
  const std::string told = NameIn(path) + " reached its bound of " + bound + " bytes: the lines before this one are ";
  if (target && !WrittenInPlace(*target)) {
    std::string aside;
    const int fresh = FreshInPlaceOf(*target, older, file, aside);
    if (fresh >= 0) {
      ::close(std::exchange(file, fresh));
      return told + "in " + NameIn(aside);
    }
  }
  // A file with other names, or mounted over another, keeps its identity, and one that cannot
  // swap names with a fresh one has no other way: copied, then emptied; where the older
  // generation cannot be replaced, the line says why.
  const std::string not_copied = CopyOver(target ? *target : path, older);
  if (::ftruncate(file, 0) != 0) {
    ::close(std::exchange(file, -1));
    return {};
  }
  if (not_copied.empty()) return told + "in " + NameIn(older);
  return told + "gone: " + NameIn(older) + " could not take them (" + not_copied + ")";
}

bool EventLogWriter::Write(const std::string& path, std::string_view text) {
  const std::string stamp = LocalTimeStamp();
  const std::string line = stamp + " " + lib::Shortened(text, kMostCharacters) + "\r\n";
  std::lock_guard guard(lock_);
  int file = OpenLocked(path);
  if (file < 0) return false;
  std::string written = line;
  struct stat st {};
  bool ok = ::fstat(file, &st) == 0;
  // A run's first line starts the log afresh, in its turn, so that it cuts nothing another writer
  // is writing or moving aside.
  if (ok && !created_ && S_ISREG(st.st_mode)) {
    ok = ::ftruncate(file, 0) == 0;
    st.st_size = 0;
  }
  if (ok && st.st_size > 0 && static_cast<std::size_t>(st.st_size) + line.size() > most_bytes_) {
    const std::string moved = MoveAside(path, file);
    if (file < 0) return false;
    written = stamp + " " + moved + "\r\n" + line;
  }
  ok = ok && WriteAll(file, written);
  ok = ::close(file) == 0 && ok;
  if (ok) created_ = true;
  return ok;
}

bool WriteEventLogTo(const std::string& path, std::string_view text) {
  static EventLogWriter writer;
  return writer.Write(path, text);
}

bool WriteEventLog(std::string_view text) { return WriteEventLogTo(AppPath() + "EventLog.txt", text); }

}  // namespace vex
