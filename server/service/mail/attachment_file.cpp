/*
 * Opens a stored message file for reads at given offsets. The constructor resolves the name
 * through FileInFolder and keeps the descriptor only for a regular file, recording its size. Read
 * fills a buffer with pread, and the destructor closes the descriptor. Missing is set only when
 * open fails with ENOENT.
 */
#include "server/service/mail/attachment_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "server/service/mail/message_files.h"

namespace vex::service {

AttachmentFile::AttachmentFile(const std::string& folder, std::string_view name) : name_(name) {
  const auto path = FileInFolder(folder, name);
  // A name FileInFolder refuses leaves the file neither open nor missing.
  if (!path) return;
  // Without waiting: a pipe would hold the call until someone wrote to it.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    missing_ = errno == ENOENT;
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = st.st_size;
}

AttachmentFile::~AttachmentFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<std::uint8_t> AttachmentFile::Read(std::int64_t offset, std::int64_t count) const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pread leaves the file offset alone, so no read depends on an earlier one.
    const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::system_error(errno, std::generic_category(), "Cannot read " + name_);
    // A zero-byte read means end of file, so the buffer shrinks to what was read.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace vex::service
