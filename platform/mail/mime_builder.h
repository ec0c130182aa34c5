// The MIME form of a mail, built with GMime: headers encoded as RFC 2047 needs, the body as
// text in 7-bit lines (quoted-printable where it needs it), each attachment base64 encoded in a
// multipart/mixed message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/mail/mail_message.h"

namespace vex::mail {

// The message as it goes over SMTP, lines ended by CR LF.
std::string BuildMime(const MailMessage& message);

// The plain addresses of an address list, groups opened, in order; empty for a list without one.
std::vector<std::string> RecipientAddresses(std::string_view list);

}  // namespace vex::mail
