/*
 * Opens the report's temporary file so that an answer can be read from it while it is sent.
 */
#include "server/service/reports/report_output.h"

namespace vex::service {

std::shared_ptr<const rpc::FileBytes> ReportOutputFile::Open() const { return rpc::FileBytes::Open(Path()); }

}  // namespace vex::service
