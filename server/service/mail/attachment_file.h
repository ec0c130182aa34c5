// A stored file of the message-file folder, opened for the attachment operations. Only a regular
// file the server can read opens: any other name (one that leads out of the folder, a missing
// file, a folder, a pipe or device, a file it may not read) is refused alike, so that the
// operations answer every such name the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex::service {

class AttachmentFile {
 public:
  AttachmentFile(const std::string& folder, std::string_view name);
  ~AttachmentFile();
  AttachmentFile(const AttachmentFile&) = delete;
  AttachmentFile& operator=(const AttachmentFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Not open because nothing of that name is there.
  bool Missing() const { return missing_; }
  // The size when opened; 0 when not open.
  std::int64_t Size() const { return size_; }
  // At most `count` bytes from `offset` on, fewer where the file ends; raises when it cannot be
  // read.
  std::vector<std::uint8_t> Read(std::int64_t offset, std::int64_t count) const;

 private:
  std::string name_;
  int fd_ = -1;
  bool missing_ = false;
  std::int64_t size_ = 0;
};

}  // namespace vex::service
