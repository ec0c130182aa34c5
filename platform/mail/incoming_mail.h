// A fetched mail taken apart into one library-neutral object: its headers decoded to UTF-8 and
// its parts flattened, in order, into a numbered list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::mail {

struct MailPart {
  std::string content_type;  // media type, lower case: "text/plain"
  // A text part (text without a file name, not marked as an attachment): `content` is UTF-8.
  bool is_text = false;
  std::string file_name;     // of an attachment, decoded; may be empty
  std::string content;       // text in UTF-8, or an attachment's decoded bytes
};

struct IncomingMail {
  std::string from;          // the From list as text; the raw header when it does not parse
  std::string recipients, cc, bcc, reply_to;  // address lists as text
  std::string subject;
  std::string message_id;    // "<id@host>", empty when the mail has none
  std::string references;    // the References header, unfolded
  std::string organization;
  std::string extra_headers; // the headers not read into a field of their own, one a line
  std::optional<std::int64_t> date;  // seconds since 1970 UTC; none for a missing or unusable Date
  int priority = 2;          // 0 highest .. 4 lowest
  std::string content_type;  // media type of the mail itself
  // The text of a mail that is not multipart (with its uuencoded files taken out).
  std::string body;
  std::vector<MailPart> parts;
};

// Never raises for a malformed mail: what cannot be read stays as text, so the mail can be
// stored. Headers only (as TOP n 0 answers) give every field but the body and parts.
IncomingMail ReadMail(std::string_view raw);

}  // namespace vex::mail
