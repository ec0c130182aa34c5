/*
 * Builds and sends the snapshot mail from the program settings. Subject and body come from one
 * configurable format or from fixed defaults. The file is attached under its own file name, and
 * SendMail delivers it. Only a connection failure is turned into an event-log line and false;
 * other exceptions reach the caller.
 */
#include "agent/snapshot_mail.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/mail/mail_settings.h"
#include "vex/settings/event_log.h"
#include "vex/settings/setting_keys.h"

namespace vex::agent {
namespace {

// Keys only the agent reads; the SMTP server's keys are the server's own.
constexpr std::string_view kDeliveryMessage = "Snapshot Delivery Message";
constexpr std::string_view kDeliveryAddress = "Snapshot Delivery Address";
constexpr std::string_view kDefaultSubject = "Snapshot for %s";
constexpr std::string_view kDefaultBody = "Snapshot for %s attached.";
constexpr std::string_view kDefaultSenderName = "VEX Audit";
constexpr std::string_view kMailer = "VEX Auditor";

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file \"" + path + "\"");
  // Reads the whole file as bytes; binary mode keeps line endings unchanged.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

std::string FormatWithMachineName(std::string_view format, std::string_view machine_name) {
  std::string text;
  bool filled = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // "%%" is checked first, so "100%%s" becomes "100%s": the pair gives "%" and the following "s"
    // stays text.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      text += '%';
      ++i;
    } else if (!filled && format.substr(i, 2) == "%s") {
      text += machine_name;
      filled = true;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

bool EmailSnapshot(const std::string& path, const std::string& machine_name) {
  const SettingsFile program = ProgramSettings();
  const std::string message_format = program.ReadString(kDeliveryMessage, "");
  mail::MailMessage message;
  message.from = {program.ReadString(setting::kSmtpSenderName.name, kDefaultSenderName),
                  setting::ReadSetting(program, setting::kSmtpSenderAddress)};
  message.recipients = program.ReadString(kDeliveryAddress, "");
  // One Snapshot Delivery Message setting serves as both subject and body; when it is empty, each
  // gets its own default.
  message.subject = FormatWithMachineName(message_format.empty() ? kDefaultSubject : message_format, machine_name);
  message.body = FormatWithMachineName(message_format.empty() ? kDefaultBody : message_format, machine_name);
  message.mailer = kMailer;
  // The file is read before SendMail is called, so a missing file throws std::runtime_error
  // without contacting the server.
  message.attachments.push_back({std::filesystem::path(path).filename().string(), ReadFileBytes(path)});
  const mail::SmtpSettings settings = mail::SmtpSettingsFrom(program);
  try {
    mail::SendMail(settings, message);
  } catch (const mail::SmtpConnectError& error) {
    WriteEventLog(std::string("Error connecting to SMTP server: ") + error.what());
    return false;
  }
  return true;
}

}  // namespace vex::agent
