/*
 * Writes report output into a file that already exists, through a raw descriptor that is truncated
 * on open. Any write that would take the total past a byte limit is refused. Write loops until
 * every byte is down, retrying after interrupts, and Size counts what reached the file. Close must
 * be called to learn whether closing failed, since the destructor drops any error.
 */
#include "server/service/reports/worker/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vex::service {

namespace {

// Whole megabytes, rounded down: a limit of 3,000,000 bytes reads as 2 MB.
std::string MegabytesText(std::int64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

OutputFile::OutputFile(const std::string& path, std::int64_t limit)
    : fd_(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)), limit_(limit) {
  if (fd_ < 0) throw std::runtime_error("The report's output file cannot be opened: " + std::string(std::strerror(errno)));
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Write(std::string_view bytes) {
  // The check runs before any byte goes out, so a refused chunk leaves the file at its previous
  // size.
  if (size_ + static_cast<std::int64_t>(bytes.size()) > limit_)
    throw OutputLimitError("The report is larger than the output limit of " + MegabytesText(limit_) +
                           " (setting \"Report Output Limit\"); narrow its criteria");
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw std::runtime_error("The report's output cannot be written: " + std::string(std::strerror(errno)));
    bytes.remove_prefix(static_cast<std::size_t>(written));
    size_ += written;
  }
}

void OutputFile::Close() {
  // The descriptor is cleared first, so the destructor never closes it a second time, even when
  // this close fails.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) throw std::runtime_error("The report's output cannot be written: " + std::string(std::strerror(errno)));
}

}  // namespace vex::service
