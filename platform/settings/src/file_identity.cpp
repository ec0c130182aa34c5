/*
 * Helpers for the settings layer's rewrites of a file: writing bytes whole, splitting a path into
 * folder and name, following symbolic links to the file they name, and telling whether a file must
 * be changed in place to keep its identity.
 */
#include "file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <climits>

namespace vex {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes no bytes also fails, so the loop never spins without progress.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/", "/x/a.txt" gives "/x".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameIn(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::optional<std::string> LinkTarget(const std::string& path) {
  constexpr int kMostLinks = 40;
  std::string named = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(named.c_str(), target.data(), target.size());
    if (length < 0 && (errno == EINVAL || errno == ENOENT)) return named;  // no link, or nothing there yet
    if (length < 0) return std::nullopt;
    // A length that fills the whole buffer may be a cut link text, so it is refused as too long.
    if (static_cast<std::size_t>(length) == target.size()) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    // A relative link text is read from the link's own folder, so each step resolves against the
    // folder of the name just read.
    named = target.starts_with('/') ? target : FolderOf(named) + "/" + target;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool WrittenInPlace(const std::string& target) {
  struct statx file {};
  if (::statx(AT_FDCWD, target.c_str(), 0, STATX_TYPE | STATX_NLINK, &file) != 0 || !S_ISREG(file.stx_mode))
    return false;
  if (file.stx_nlink > 1) return true;
  // Where the kernel reports the mount-root attribute, that alone decides.
  if (file.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) return (file.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  // A kernel that does not tell mount roots: a file of another file system than its folder's.
  struct stat folder {};
  return ::stat(FolderOf(target).c_str(), &folder) == 0 &&
         (folder.st_dev != ::makedev(file.stx_dev_major, file.stx_dev_minor));
}

}  // namespace vex
