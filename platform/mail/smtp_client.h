// Sends one mail over SMTP with libcurl. Failures before the server has greeted us (no such host,
// nothing listening, a time-out while connecting, a failed TLS handshake) are SmtpConnectError;
// everything later (login refused, recipients refused, the transfer broken) is SmtpSendError.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mail/mail_message.h"

namespace vex::mail {

enum class TlsMode {
  WhenOffered,  // STARTTLS when the server offers it, else plain
  Required,     // STARTTLS, or no mail
  Implicit,     // TLS from the first byte (SMTPS)
  Off,          // never
};

// "auto", "starttls", "smtps", "none" (ignoring case); no value for anything else.
std::optional<TlsMode> ParseTlsMode(std::string_view text);

struct SmtpSettings {
  std::string host;
  int port = 25;
  std::string user_name;  // login authentication when not empty
  std::string password;
  TlsMode tls = TlsMode::WhenOffered;
  // For connecting, and for any stretch without progress once connected.
  std::chrono::seconds timeout{30};
};

class SmtpConnectError : public MailError {
 public:
  using MailError::MailError;
};

class SmtpSendError : public MailError {
 public:
  using MailError::MailError;
};

// One SMTP session: mails sent through it share its connection, so a run of mails costs one
// greeting and one login. The first Send connects.
class SmtpSession {
 public:
  explicit SmtpSession(SmtpSettings settings);
  ~SmtpSession();
  SmtpSession(const SmtpSession&) = delete;
  SmtpSession& operator=(const SmtpSession&) = delete;

  // To the recipients, CC and BCC lists. A blank host raises SmtpConnectError "No SMTP server
  // configured".
  void Send(const MailMessage& message);

 private:
  SmtpSettings settings_;
  void* curl_ = nullptr;
};

// One mail in a session of its own.
void SendMail(const SmtpSettings& settings, const MailMessage& message);

}  // namespace vex::mail
