// What the settings layer's rewrites of a file share: descriptors and whole writes, and what keeps
// the file's identity: a link followed to the file it names, and a file that cannot be replaced
// beside itself (one with other names, one mounted over another) changed in place.
#pragma once

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vex {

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

// Writes every byte, through interruptions; false, errno set, when it cannot.
bool WriteAll(int fd, std::string_view bytes);

std::string FolderOf(const std::string& path);
// The file's name without its folder.
std::string NameIn(const std::string& path);

// The file `path` names, its links followed as the kernel follows them, so that a rewrite replaces
// the file a link points to and never the link. A missing file is named as it would be created.
// Nullopt, with errno set, when the links cannot be followed.
std::optional<std::string> LinkTarget(const std::string& path);

// Whether the file `target` keeps its identity only when written in place: it has other names
// (hard links), or it is mounted over another (a bind mount, as a container is handed its
// settings) and cannot be replaced.
bool WrittenInPlace(const std::string& target);

}  // namespace vex
