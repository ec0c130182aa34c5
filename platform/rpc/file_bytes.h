// The bytes of an open file, for a Binary too large to hold in memory: the server answers a
// report from the file its report program wrote, and writes such an answer to a file of its
// own for the host to send. The object owns the descriptor; the file may already be removed
// from its folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rpc/bytes.h"

namespace vex::rpc {

class FileBytes {
 public:
  // The file at `path`, opened for reading; raises Error when it cannot be.
  static std::unique_ptr<FileBytes> Open(const std::string& path);
  // A new empty file in `folder` (made when missing), removed from it at once so that it goes
  // when closed whatever happens; raises Error when it cannot be made.
  static std::unique_ptr<FileBytes> Anonymous(const std::string& folder);

  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  int Descriptor() const { return fd_; }
  std::uint64_t Size() const;
  // Hands the bytes to `take` from the first, a slice at a time; raises Error when they cannot be read.
  void Read(const ByteSink& take) const;
  // Raises Error when the file cannot take them.
  void Append(ByteView bytes);

 private:
  explicit FileBytes(int fd) : fd_(fd) {}

  const int fd_;
};

}  // namespace vex::rpc
