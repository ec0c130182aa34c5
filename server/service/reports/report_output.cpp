#include "server/service/reports/report_output.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server/support/temp_file.h"

namespace vex::service {

ReportOutputFile::ReportOutputFile() : path_(NewTempFileName()) {}

ReportOutputFile::~ReportOutputFile() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::vector<std::uint8_t> ReportOutputFile::Read() const {
  std::ifstream file(path_, std::ios::binary);
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  std::vector<std::uint8_t> bytes(error ? 0 : size);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (error || !file) throw std::runtime_error("The report's output cannot be read from " + path_);
  return bytes;
}

}  // namespace vex::service
