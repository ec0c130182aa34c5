// One outgoing mail: sender, recipients, subject, a body (plain text or HTML) and file attachments.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vex::mail {

struct Mailbox {
  std::string name;     // display name, may be empty
  std::string address;  // the bare address, "user@host"
};

struct Attachment {
  std::string file_name;  // the name the recipient sees; no folder
  std::vector<std::uint8_t> data;
};

struct MailMessage {
  Mailbox from;             // also the Sender
  std::string recipients;   // an address list: "a@example.org, B <b@example.org>"
  std::string cc;           // an address list
  std::string bcc;          // an address list; only in the envelope, never a header
  std::string reply_to;     // an address list
  std::string subject;
  std::string body;         // UTF-8
  bool html = false;        // the body is "text/html" rather than "text/plain"
  std::string organization;
  int priority = 2;         // 0 highest .. 4 lowest
  // The Message-IDs ("<id@host>") of the mails this one answers: In-Reply-To holds the last,
  // References all of them.
  std::vector<std::string> references;
  std::optional<std::int64_t> date;  // seconds since 1970 UTC; none: now
  std::string mailer;       // the X-Mailer header, when not empty
  std::vector<Attachment> attachments;
};

class MailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vex::mail
