/*
 * Mails a finished report's PDF to the calling user, or, when the caller has nothing to mail to,
 * skips sending and reports success.
 */
#include "server/service/reports/report_mail.h"

#include "server/service/mail/outgoing_mail.h"
#include "vex/lib/text.h"

namespace vex::service {

bool MailReportToUser(ServiceContext& context, const std::string& report_name, const std::string& pdf_path) {
  // Here true means nothing failed, not that a mail was sent.
  if (MailableCaller(context) == nullptr) return true;
  // The report name is flattened to one line because it goes into the attachment name and the
  // message texts.
  const std::string name = lib::OneLine(report_name);
  return MailFileToUser(context, {pdf_path, name + ".PDF", name, "Report attached: " + name});
}

}  // namespace vex::service
