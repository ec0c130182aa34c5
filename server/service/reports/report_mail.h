// A generated report mailed to its caller as a PDF attachment, through the mail area's routine.
#pragma once

#include <string>

#include "server/service/core/service_context.h"

namespace vex::service {

// The report's name reaches the subject and the attachment's name on one line. Nothing goes to a
// caller without an e-mail address, and that is no failure; false when no SMTP connection could
// be made (the event log says so), so the caller is not told that a mail left; a failure while
// sending raises.
bool MailReportToUser(ServiceContext& context, const std::string& report_name, const std::string& pdf_path);

}  // namespace vex::service
