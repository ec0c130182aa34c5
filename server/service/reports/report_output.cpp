#include "server/service/reports/report_output.h"

#include <filesystem>

#include "server/support/temp_file.h"

namespace vex::service {

ReportOutputFile::ReportOutputFile() : path_(NewTempFileName()) {}

ReportOutputFile::~ReportOutputFile() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::shared_ptr<const rpc::FileBytes> ReportOutputFile::Open() const { return rpc::FileBytes::Open(path_); }

}  // namespace vex::service
