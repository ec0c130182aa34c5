// The temporary file a report is written into: made (mode 0600) in the data folder's Temp
// folder before the report program starts, answered or mailed from there when it ends, and
// removed with the object whatever happens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex::service {

class ReportOutputFile {
 public:
  // Raises std::runtime_error when the file cannot be made.
  ReportOutputFile();
  ~ReportOutputFile();
  ReportOutputFile(const ReportOutputFile&) = delete;
  ReportOutputFile& operator=(const ReportOutputFile&) = delete;

  const std::string& Path() const { return path_; }
  // The whole file, in one buffer of its size; raises std::runtime_error when it cannot be read.
  std::vector<std::uint8_t> Read() const;

 private:
  const std::string path_;
};

}  // namespace vex::service
