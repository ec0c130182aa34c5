#include "server/support/temp_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "vex/settings/server_paths.h"
#include "server/token/random_bytes.h"

namespace vex {
namespace {

// "Vex<n>.tmp" with <n> one to four upper-case hexadecimal digits: a name TempFile gives.
bool IsTempFileName(const std::string& name) {
  if (name.size() < 8 || name.size() > 11 || !name.starts_with("Vex") || !name.ends_with(".tmp")) return false;
  for (std::size_t i = 3; i < name.size() - 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'A' || name[i] > 'F')) return false;
  return true;
}

// `fd` still names `path`: no one removed it, or put another file in its place, meanwhile.
bool Names(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

TempFile::TempFile() {
  const auto folder = CurrentServerPaths().TempPath;
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error)
    throw std::runtime_error("Unable to create the folder " + folder + ": " + error.message());

  // Probe the 65535 names from a random start, so that concurrent callers rarely collide.
  std::uint16_t start = 0;
  FillRandomBytes(reinterpret_cast<std::uint8_t*>(&start), sizeof start);
  for (std::uint32_t i = 0; i < 0xFFFF; ++i) {
    const unsigned unique = (start + i) % 0xFFFF + 1;
    char name[16];
    std::snprintf(name, sizeof name, "Vex%X.tmp", unique);
    const auto path = folder + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
      throw std::runtime_error("Unable to create a temporary file in " + folder + ": " + std::strerror(errno));
    if (fd < 0) continue;
    // A server starting meanwhile may take the new file for a stale one before it is locked.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0 && Names(fd, path)) {
      path_ = path;
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
  throw std::runtime_error("No temporary file name left in " + folder);
}

TempFile::~TempFile() {
  ::unlink(path_.c_str());  // while locked, so that no start takes another file of the name for this one
  ::close(fd_);
}

std::size_t RemoveStaleTempFiles() {
  const auto folder = CurrentServerPaths().TempPath;
  std::error_code missing;
  std::size_t removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    const std::string path = entry.path().string();
    if (!IsTempFileName(entry.path().filename().string())) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && Names(fd, path) && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace vex
