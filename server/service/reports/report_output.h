// The temporary file a report is written into: made (mode 0600) in the data folder's Temp
// folder before the report program starts, answered (read as it is sent) or mailed from there
// when it ends. Its name goes with the object whatever happens; an answer keeps it open till sent.
#pragma once

#include <memory>
#include <string>

#include "platform/rpc/file_bytes.h"
#include "server/support/temp_file.h"

namespace vex::service {

class ReportOutputFile {
 public:
  // Raises std::runtime_error when the file cannot be made.
  ReportOutputFile() = default;

  const std::string& Path() const { return file_.Path(); }
  // The file, open for an answer read from it as it is sent (it outlives its name); raises
  // rpc::Error when it cannot be opened.
  std::shared_ptr<const rpc::FileBytes> Open() const;

 private:
  const TempFile file_;
};

}  // namespace vex::service
