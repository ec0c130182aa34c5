// The report's output written into the file the server made for it, page by page as the engine
// hands it over, up to the output limit.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vex::service {

class OutputLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  // Opens the existing file; raises std::runtime_error when it cannot.
  OutputFile(const std::string& path, std::int64_t limit);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Raises OutputLimitError past the limit, std::runtime_error when the file cannot take them.
  void Write(std::string_view bytes);
  // Raises std::runtime_error when what was written did not reach the disk.
  void Close();
  std::int64_t Size() const { return size_; }

 private:
  int fd_ = -1;
  std::int64_t limit_;
  std::int64_t size_ = 0;
};

}  // namespace vex::service
