/*
 * Wraps a POSIX file descriptor that the object owns. It opens an existing file or makes an
 * unlinked temporary one, reads it in 1 MiB slices through a sink, and appends by looping write
 * until every byte is taken.
 */
#include "platform/rpc/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/rpc/errors.h"

namespace vex::rpc {
namespace {

// 1 MiB, the buffer Read allocates once and reuses for every slice.
constexpr std::size_t kSlice = std::size_t{1} << 20;

[[noreturn]] void Fail(const std::string& what) { throw Error(what + ": " + std::strerror(errno)); }

}  // namespace

std::unique_ptr<FileBytes> FileBytes::Open(const std::string& path) {
  // O_CLOEXEC keeps the descriptor out of any program this process starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open " + path);
  return std::unique_ptr<FileBytes>(new FileBytes(fd));
}

std::unique_ptr<FileBytes> FileBytes::Anonymous(const std::string& folder) {
  std::error_code ignored;  // a folder that cannot be made shows as the file that cannot
  std::filesystem::create_directories(folder, ignored);
  std::string path = (std::filesystem::path(folder) / "VexAnswerXXXXXX").string();
  // mkostemp replaces the XXXXXX in path in place, which is why it gets path's writable buffer.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) Fail("Cannot make a file in " + folder);
  ::unlink(path.c_str());
  return std::unique_ptr<FileBytes>(new FileBytes(fd));
}

FileBytes::~FileBytes() { ::close(fd_); }

std::uint64_t FileBytes::Size() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) Fail("Cannot read a file's size");
  return static_cast<std::uint64_t>(status.st_size);
}

void FileBytes::Read(const ByteSink& take) const {
  Bytes slice(kSlice);
  for (off_t at = 0;;) {
    // pread reads at an explicit offset and leaves the file position alone, so Read starts from
    // byte 0 every time.
    const ssize_t got = ::pread(fd_, slice.data(), slice.size(), at);
    // A read interrupted by a signal is retried at the same offset.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("Cannot read a file");
    // Zero bytes means end of file, so an empty file calls take never.
    if (got == 0) return;
    take(ByteView(slice.data(), static_cast<std::size_t>(got)));
    at += got;
  }
}

void FileBytes::Append(ByteView bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked; the loop goes on with the rest.
    const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) Fail("Cannot write a file");
    bytes = bytes.subspan(static_cast<std::size_t>(done));
  }
}

}  // namespace vex::rpc
