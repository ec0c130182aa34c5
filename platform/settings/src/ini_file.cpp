#include "vex/settings/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "file_identity.h"
#include "vex/settings/ini_document.h"

namespace vex {
namespace {

// A missing file's stamp is all zero: no file has inode 0.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};  // also moves when a change puts the modification time back
  // Who may write it: a change of these within one tick of a coarse clock keeps both times.
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;

  static FileStamp Of(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, st.st_mode, st.st_uid, st.st_gid};
  }
  bool SameFile(const FileStamp& o) const { return device == o.device && inode == o.inode; }
  bool operator==(const FileStamp& o) const {
    return SameFile(o) && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec && mode == o.mode && owner == o.owner && group == o.group;
  }
};

// The stamp of what `path` names now, through its links; nullopt when that cannot be told.
std::optional<FileStamp> StampNow(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return FileStamp::Of(st);
  if (errno == ENOENT) return FileStamp{};
  return std::nullopt;
}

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
  return Nanoseconds(now) - std::max(Nanoseconds(stamp.modified), Nanoseconds(stamp.changed)) < kYoungNanoseconds;
}

struct CachedDocument {
  FileStamp stamp;
  std::shared_ptr<const IniDocument> document;
  bool young = false;
  // The folder's watch and the file's name in it; -1 while no watch vouches for the copy, which
  // then costs a stat per read.
  int watch = -1;
  std::string name;
  // Named by an event or found changed: read again before use. Kept so that a read finding the
  // file as it was hands out the same object.
  bool stale = false;
};

void MarkStale(CachedDocument& copy) {
  copy.stale = true;
  copy.watch = -1;
}

std::mutex writeLock;
// Turns a look spins (a pause and a try each, a few microseconds in all) before it sleeps on the
// read under way.
constexpr int kLookSpins = 100;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

thread_local int scopes_open = 0;
thread_local bool scope_looked = false;
thread_local std::uint64_t scope_came = 0;  // reads begun when the outermost scope opened
std::shared_mutex cacheLock;  // shared by the reads that find a vouched copy
std::unordered_map<std::string, CachedDocument> cache;

// True when this thread's open scope has looked already; else it looks now.
bool ScopeLooked() { return scopes_open > 0 && std::exchange(scope_looked, true); }

// Under cacheLock unless said: the folders of the files read, watched with inotify, so that a
// copy is used without a stat until an event names its file (the kernel queues it before the
// change's own call returns, so the next read sees it). Every event moves the generation on: a
// copy read while one came is not vouched for. Without a watch (none left, a folder that cannot
// be watched) a read costs a stat, as it always did. Within a thread's IniFile::Scope only its
// first read looks at the queue; what it leaves there is taken by the next look.
class FolderWatches {
 public:
  ~FolderWatches() {
    if (fd_ >= 0) ::close(fd_.exchange(-1));
  }

  // The watch of the folder of `path`, made on first use; -1 when there is none.
  int Of(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (const auto found = folders_.find(folder); found != folders_.end()) return found->second.watch;
    if (fd_ < 0 && (fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0) return -1;
    // Told before the watch is made: should the path name another folder in between, the
    // identity check makes the watch again.
    const FileStamp identity = StampNow(folder).value_or(FileStamp{});
    const int watch = ::inotify_add_watch(fd_, folder.c_str(),
                                          IN_ONLYDIR | IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                                              IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF);
    if (watch >= 0) folders_[folder] = {watch, identity};
    return watch;
  }

  // The watched folders with the identity of the folder each watch was made on.
  std::vector<std::pair<std::string, FileStamp>> Folders() const {
    std::vector<std::pair<std::string, FileStamp>> folders;
    for (const auto& [folder, watched] : folders_) folders.emplace_back(folder, watched.identity);
    return folders;
  }

  // The path names another folder than its watch sees: the watch ends, and the copies it
  // vouched for with it.
  void Forget(const std::string& folder) {
    const auto found = folders_.find(folder);
    if (found == folders_.end()) return;
    const int watch = found->second.watch;
    ::inotify_rm_watch(fd_, watch);
    Drop(watch);
  }

  std::uint64_t Generation() const { return generation_; }
  // A change came that no event told: copies read meanwhile are not vouched for.
  void MoveGeneration() { ++generation_; }

  // Not under cacheLock: drains the queue, reading it outside the lock that every read takes.
  // A look needs no read of its own once a read that began after it came (after its scope
  // opened) has ended, as that read saw every event queued before: so busy threads share reads.
  // Looks take turns.
  void Look() {
    const std::uint64_t came = scopes_open > 0 ? scope_came : reads_begun_.load();
    if (reads_ended_.load() > came) return;
    // Nothing queued, and no read under way holds events it has not applied yet: asking the
    // queue's length costs less than a read and waits for no other look.
    if (QueueEmpty() && reads_under_way_.load() == 0) return;
    // A read takes a microsecond or two: a look waits for the one under way rather than sleep,
    // which would cost more than the read.
    for (int spins = 0; !readLock_.try_lock(); ++spins) {
      if (reads_ended_.load() > came) return;
      if (spins == kLookSpins) {
        readLock_.lock();
        break;
      }
      Pause();
    }
    const std::lock_guard reading(readLock_, std::adopt_lock);
    if (reads_ended_.load() > came) return;
    const std::uint64_t read = ++reads_begun_;
    ++reads_under_way_;
    Event events;
    for (ssize_t got; (got = ReadEvents(events)) > 0;) {
      const std::lock_guard guard(cacheLock);
      Apply(events, got);
    }
    --reads_under_way_;
    reads_ended_ = read;
  }

  // What a scope opened now compares with.
  std::uint64_t ReadsBegun() const { return reads_begun_.load(); }

  // Look() for a caller that holds cacheLock; nothing when this thread's open scope looked.
  void LookLocked() {
    if (ScopeLooked()) return;
    Event events;
    for (ssize_t got; (got = ReadEvents(events)) > 0;) Apply(events, got);
  }

 private:
  struct alignas(inotify_event) Event {
    char bytes[4096];
  };
  struct Watched {
    int watch;
    FileStamp identity;
  };

  bool QueueEmpty() const {
    const int fd = fd_.load();
    int queued = 0;
    return fd < 0 || (::ioctl(fd, FIONREAD, &queued) == 0 && queued == 0);
  }

  ssize_t ReadEvents(Event& events) const {
    const int fd = fd_.load();
    return fd < 0 ? 0 : ::read(fd, events.bytes, sizeof events.bytes);
  }

  // The watch is gone: its folders; the copies it vouched for are read again.
  void Drop(int watch) {
    std::erase_if(folders_, [watch](const auto& folder) { return folder.second.watch == watch; });
    for (auto& [path, copy] : cache)
      if (copy.watch == watch) MarkStale(copy);
  }

  // The copies the events name are read again: a file changed, or every file of a folder whose
  // watch ended, or every copy when events were lost.
  void Apply(const Event& events, ssize_t length) {
    ++generation_;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events.bytes + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        for (auto& [path, copy] : cache) MarkStale(copy);
      } else if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        Drop(event->wd);
      } else {
        for (auto& [path, copy] : cache)
          if (copy.watch == event->wd && copy.name == event->name) MarkStale(copy);
      }
    }
  }

  std::atomic<int> fd_ = -1;  // set under cacheLock, read by Look without it
  std::mutex readLock_;       // taken before cacheLock
  std::atomic<std::uint64_t> reads_begun_ = 0;
  std::atomic<std::uint64_t> reads_ended_ = 0;  // the number of the last read that ended
  std::atomic<int> reads_under_way_ = 0;          // by looks, between taking events and applying them
  std::unordered_map<std::string, Watched> folders_;
  std::uint64_t generation_ = 0;
};

FolderWatches watches;

// A watch sees only what is done through its own folder: not a file edited through a hard link
// in another folder or from outside the mount that put it there, nor a folder link switched to
// another folder. For these, once a second the read that comes first looks at the files of the
// vouched copies and at the watched folders, by the paths as they name them now; what changed
// is read again, and a folder is watched again. Young copies are read again too.
constexpr std::int64_t kIdentityCheckNanoseconds = 1'000'000'000;
std::atomic<std::int64_t> nextIdentityCheck = 0;

bool IdentityCheckDue() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const std::int64_t time = Nanoseconds(now);
  std::int64_t due = nextIdentityCheck.load(std::memory_order_relaxed);
  return time >= due && nextIdentityCheck.compare_exchange_strong(due, time + kIdentityCheckNanoseconds,
                                                                  std::memory_order_relaxed);
}

// Not under cacheLock: the stats are made outside it.
void CheckIdentities() {
  std::vector<std::pair<std::string, std::optional<FileStamp>>> files;
  std::vector<std::pair<std::string, FileStamp>> folders;
  {
    std::shared_lock guard(cacheLock);
    for (const auto& [path, copy] : cache)
      if (copy.watch >= 0) files.emplace_back(path, copy.young ? std::nullopt : std::optional(copy.stamp));
    folders = watches.Folders();
  }
  std::erase_if(files, [](const auto& file) { return file.second && StampNow(file.first) == file.second; });
  std::erase_if(folders, [](const auto& folder) {
    const auto now = StampNow(folder.first);
    return now && now->SameFile(folder.second);
  });
  if (files.empty() && folders.empty()) return;
  std::lock_guard guard(cacheLock);
  for (const auto& file : files)
    if (const auto found = cache.find(file.first); found != cache.end()) MarkStale(found->second);
  for (const auto& folder : folders) watches.Forget(folder.first);
  watches.MoveGeneration();
}

// What a read does first: outside a scope every time, within one at its first read only.
void LookForChanges() {
  if (ScopeLooked()) return;
  if (IdentityCheckDue()) CheckIdentities();
  watches.Look();
}

// Under cacheLock: the watch that vouches for a copy of `path` made since `generation`, or -1.
int VouchingWatch(const std::string& path, std::uint64_t generation) {
  watches.LookLocked();
  return watches.Generation() == generation ? watches.Of(path) : -1;
}

std::uint64_t CurrentGeneration(const std::string& path) {
  std::lock_guard guard(cacheLock);
  watches.Of(path);  // watched from before the file is read
  watches.LookLocked();
  return watches.Generation();
}

// `generation` was current before the file was read. Answers the copy kept: the one read before
// when the file is as it was.
std::shared_ptr<const IniDocument> Remember(const std::string& path, const FileStamp& stamp,
                                            std::shared_ptr<const IniDocument> document, std::uint64_t generation) {
  const bool young = IsYoung(stamp);
  std::lock_guard guard(cacheLock);
  const int watch = VouchingWatch(path, generation);
  CachedDocument& copy = cache[path];
  // The file as it was: readers keep the object they derived their values from.
  if (copy.document && copy.stamp == stamp && *copy.document == *document) document = copy.document;
  copy = CachedDocument{stamp, std::move(document), young, watch, NameIn(path)};
  return copy.document;
}

// The document of `path` as remembered, unless it must be read again.
CachedDocument* Fresh(const std::string& path) {
  const auto found = cache.find(path);
  return found == cache.end() || found->second.stale ? nullptr : &found->second;
}

// The cached copy while no event named its file; else while the file keeps its stamp (one stat,
// no open and no parse), from then on vouched for by the folder's watch.
std::shared_ptr<const IniDocument> Cached(const std::string& path) {
  std::uint64_t generation = 0;
  LookForChanges();
  {
    std::shared_lock guard(cacheLock);
    const CachedDocument* copy = Fresh(path);
    if (!copy) return nullptr;
    // Vouched for: no change came since before the copy was read, however young the file.
    if (copy->watch >= 0) return copy->document;
    generation = watches.Generation();
  }
  const auto stamp = StampNow(path);
  if (!stamp) return nullptr;
  std::lock_guard guard(cacheLock);
  CachedDocument* copy = Fresh(path);
  if (!copy || copy->young || !(copy->stamp == *stamp)) return nullptr;
  copy->watch = VouchingWatch(path, generation);
  return copy->document;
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

// Names the file, not the folder it lives in: the text may travel to a client.
[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw IniWriteError("Unable to write to " + NameIn(path) + ": " + std::strerror(error));
}

// `target` opened to be read and written in place under the file's own lock, which the reads
// take too, and the writers through each of its names: these may live in other folders, whose
// locks would not make them take turns.
int LockedForChange(const std::string& path, const std::string& target) {
  FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.Get() < 0 || ::flock(file.Get(), LOCK_EX) != 0) FailWrite(path, errno);
  return file.Release();
}

IniDocument ReadLocked(const std::string& path, int locked) {
  std::string text;
  if (!ReadAll(locked, text)) FailWrite(path, errno);
  return IniDocument::Parse(text);
}

// The text as the locked file's new content; the lock ends with the file's closing. The room the
// text needs is taken first, so that a full disk refuses the write before a byte of it changed.
FileStamp WriteInPlace(const std::string& path, FileDescriptor& locked, std::string_view text) {
  if (const int refused = ::posix_fallocate(locked.Get(), 0, static_cast<off_t>(text.size())); refused != 0)
    FailWrite(path, refused);
  struct stat st {};
  if (::lseek(locked.Get(), 0, SEEK_SET) != 0 || !WriteAll(locked.Get(), text) ||
      ::ftruncate(locked.Get(), static_cast<off_t>(text.size())) != 0 || ::fsync(locked.Get()) != 0 ||
      ::fstat(locked.Get(), &st) != 0 || ::close(locked.Release()) != 0)
    FailWrite(path, errno);
  return FileStamp::Of(st);
}

// The text in a new file beside `target` that then takes its place, so that no reader sees it
// half written. Nullopt, the file as it was, when it cannot be replaced beside itself (a mount
// point the check above did not tell, a file of another file system): it is written in place.
std::optional<FileStamp> Replace(const std::string& path, const std::string& target, std::string_view text) {
  std::string temporary = target + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));  // mkostemp creates it 0600
  if (file.Get() < 0) FailWrite(path, errno);
  struct stat st {};
  if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || ::fstat(file.Get(), &st) != 0 ||
      ::close(file.Release()) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    if (error == EBUSY || error == EXDEV) return std::nullopt;
    FailWrite(path, error);
  }
  return FileStamp::Of(st);
}

enum class Unreadable { AsEmpty, AsWriteError };

// The file's content as it is on disk now, which the reads then share; a missing file is an
// empty document. A writer must not take an unreadable file for an empty one, or its rewrite
// would drop every other key.
std::shared_ptr<const IniDocument> ReadFromDisk(const std::string& path, Unreadable unreadable) {
  const std::uint64_t generation = CurrentGeneration(path);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) {
    const int error = errno;
    if (error != ENOENT && unreadable == Unreadable::AsWriteError) FailWrite(path, error);
    auto empty = std::make_shared<const IniDocument>();
    // A missing file stays one empty copy until it appears; an unreadable one is tried again.
    if (error == ENOENT) return Remember(path, FileStamp{}, empty, generation);
    std::lock_guard guard(cacheLock);
    cache.erase(path);
    return empty;
  }
  const auto stamp = FileStamp::Of(st);
  std::string text;
  // A file with other names is written in place, under this lock: never read half written.
  if (::flock(file.Get(), LOCK_SH) != 0 || !ReadAll(file.Get(), text)) {
    if (unreadable == Unreadable::AsWriteError) FailWrite(path, errno);
    return std::make_shared<const IniDocument>();
  }
  return Remember(path, stamp, std::make_shared<const IniDocument>(IniDocument::Parse(text)), generation);
}

}  // namespace

IniFile::Scope::Scope() {
  if (scopes_open++ > 0) return;
  scope_looked = false;
  scope_came = watches.ReadsBegun();
}

IniFile::Scope::~Scope() { --scopes_open; }

std::shared_ptr<const IniDocument> IniFile::Document() const {
  if (auto document = Cached(path_)) return document;
  return ReadFromDisk(path_, Unreadable::AsEmpty);
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
  return Document()->Value(section, key);
}

void IniFile::Write(std::string_view section, std::string_view key,
                    std::string_view value) const {
  std::lock_guard writing(writeLock);
  const std::optional<std::string> linked = LinkTarget(path_);
  if (!linked) FailWrite(path_, errno);
  const std::string& target = *linked;
  // Other processes (and other copies of this library) that share the file take turns too:
  // each write reads the file, changes one key and writes it back.
  FileDescriptor folder_lock(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder_lock.Get() < 0 || ::flock(folder_lock.Get(), LOCK_EX) != 0) FailWrite(path_, errno);
  // The file as it is now, not the copy the reads share, which may not have seen a change yet
  // (one made through a hard link, say): the write keeps every value it does not set. `put`
  // writes the new text and answers the file's stamp, or nullopt when it left the file as it was.
  const auto write = [&](IniDocument document, const auto& put) {
    document.SetValue(section, key, value);
    const std::uint64_t generation = CurrentGeneration(path_);
    const std::optional<FileStamp> stamp = put(document.Text());
    if (stamp) Remember(path_, *stamp, std::make_shared<const IniDocument>(std::move(document)), generation);
    return stamp.has_value();
  };
  if (!WrittenInPlace(target) && write(*ReadFromDisk(path_, Unreadable::AsWriteError),
                                       [&](std::string_view text) { return Replace(path_, target, text); }))
    return;
  FileDescriptor in_place(LockedForChange(path_, target));
  write(ReadLocked(path_, in_place.Get()),
        [&](std::string_view text) { return std::optional(WriteInPlace(path_, in_place, text)); });
}

}  // namespace vex
