// One outgoing mail: sender, recipients, subject, a plain-text body and file attachments.
#pragma once

#include <cstdint>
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
  std::string subject;
  std::string body;         // UTF-8 plain text
  std::string mailer;       // the X-Mailer header, when not empty
  std::vector<Attachment> attachments;
};

class MailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vex::mail
