#include "vex/settings/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "vex/settings/ini_document.h"

namespace vex {
namespace {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  static FileStamp Of(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

// A file changed in place within one tick of the file system's clock keeps its stamp when the
// size stays the same. A copy read while its file was that young is read again until the stamp
// has aged past any clock's tick, so no such change goes unseen.
constexpr std::int64_t kYoungNanoseconds = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool IsYoung(const FileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - Nanoseconds(stamp.modified) < kYoungNanoseconds;
}

struct CachedDocument {
  FileStamp stamp;
  std::shared_ptr<const IniDocument> document;
  bool young = false;
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::mutex writeLock;
std::mutex cacheLock;
std::unordered_map<std::string, CachedDocument> cache;

void Remember(const std::string& path, const FileStamp& stamp,
              std::shared_ptr<const IniDocument> document) {
  const bool young = IsYoung(stamp);
  std::lock_guard guard(cacheLock);
  cache[path] = CachedDocument{stamp, std::move(document), young};
}

// The cached copy while the file keeps its stamp: one stat, no open and no parse.
std::shared_ptr<const IniDocument> Cached(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return nullptr;
  std::lock_guard guard(cacheLock);
  const auto found = cache.find(path);
  if (found == cache.end() || found->second.young || !(found->second.stamp == FileStamp::Of(st))) return nullptr;
  return found->second.document;
}

bool ReadAll(int fd, std::string& text) {
  char buffer[8192];
  for (;;) {
    const auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const auto n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw IniWriteError("Unable to write to " + path + ": " + std::strerror(error));
}

enum class Unreadable { AsEmpty, AsWriteError };

// The file's current parsed content; a missing file is an empty document. A writer must not
// take an unreadable file for an empty one, or its rewrite would drop every other key.
std::shared_ptr<const IniDocument> Load(const std::string& path, Unreadable unreadable) {
  if (auto document = Cached(path)) return document;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) {
    const int error = errno;
    if (error != ENOENT && unreadable == Unreadable::AsWriteError) FailWrite(path, error);
    std::lock_guard guard(cacheLock);
    cache.erase(path);
    return std::make_shared<const IniDocument>();
  }
  const auto stamp = FileStamp::Of(st);
  std::string text;
  if (!ReadAll(file.Get(), text)) {
    if (unreadable == Unreadable::AsWriteError) FailWrite(path, errno);
    return std::make_shared<const IniDocument>();
  }
  auto document = std::make_shared<const IniDocument>(IniDocument::Parse(text));
  Remember(path, stamp, document);
  return document;
}

}  // namespace

std::shared_ptr<const IniDocument> IniFile::Document() const { return Load(path_, Unreadable::AsEmpty); }

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  return Document()->Value(section, key);
}

void IniFile::Write(std::string_view section, std::string_view key,
                    std::string_view value) const {
  std::lock_guard writing(writeLock);
  // Other processes (and other copies of this library) that share the folder take turns too:
  // each write reads the file, changes one key and replaces the file.
  const auto slash = path_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
  FileDescriptor folder_lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_lock.Get() < 0 || ::flock(folder_lock.Get(), LOCK_EX) != 0) FailWrite(path_, errno);
  auto document = *Load(path_, Unreadable::AsWriteError);
  document.SetValue(section, key, value);

  std::string temporary = path_ + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));  // mkostemp creates it 0600
  if (file.Get() < 0) FailWrite(path_, errno);
  struct stat st {};
  if (!WriteAll(file.Get(), document.Text()) || ::fsync(file.Get()) != 0 ||
      ::fstat(file.Get(), &st) != 0 || ::close(file.Release()) != 0 ||
      ::rename(temporary.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    FailWrite(path_, error);
  }
  Remember(path_, FileStamp::Of(st), std::make_shared<const IniDocument>(std::move(document)));
}

}  // namespace vex
