#include "server/service/reports/report_mail.h"

#include <algorithm>

#include "server/service/mail/outgoing_mail.h"

namespace vex::service {

namespace {

std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

bool MailReportToUser(ServiceContext& context, const std::string& report_name, const std::string& pdf_path) {
  if (MailableCaller(context) == nullptr) return true;
  const std::string name = OneLine(report_name);
  return MailFileToUser(context, {pdf_path, name + ".PDF", name, "Report attached: " + name});
}

}  // namespace vex::service
