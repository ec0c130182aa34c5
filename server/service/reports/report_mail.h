// A generated report mailed to its caller as a PDF attachment, over the server's SMTP settings.
#pragma once

#include <string>
#include <vector>

#include "server/service/core/service_context.h"

namespace vex::service {

enum class ReportMailOutcome { kSent, kNoAddress, kFailed };

// The report's name reaches the subject and the attachment's name without CR or LF. A failure
// is written to the event log.
ReportMailOutcome MailReportToUser(ServiceContext& context, const std::string& report_name,
                                   std::vector<std::uint8_t> pdf);

}  // namespace vex::service
