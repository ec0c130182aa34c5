/*
 * Builds an outgoing mail as MIME text with GMime, and parses address lists into bare addresses.
 * BuildMime sets the sender as both From and Sender, adds the To, Cc and Reply-To lists, the
 * subject, the date, a generated Message-Id and the optional headers. The body text part then
 * stands alone, or leads a multipart/mixed followed by base64 attachments, and the whole is
 * written with CR LF line ends. Bcc is never put into the headers. RecipientAddresses turns any
 * list into the bare addresses.
 */
#include "platform/mail/mime_builder.h"

#include <gmime/gmime.h>

#include <algorithm>

#include "platform/mail/gmime_init.h"
#include "platform/mail/gobject_ptr.h"

namespace vex::mail {
namespace {

void AppendAddresses(InternetAddressList* list, std::vector<std::string>& addresses) {
  // Groups are flattened recursively: "Team: a@x, b@x;" gives a@x and b@x. Entries with an empty
  // address are skipped.
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address))
      AppendAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), addresses);
    else if (const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)); addr && *addr)
      addresses.emplace_back(addr);
  }
}

GObjectPtr<InternetAddressList> ParseList(std::string_view list) {
  // Called here because RecipientAddresses can be the process's first GMime call.
  InitGMime();
  const std::string text(list);
  // Null options select GMime's defaults. A null result means nothing parsed, and both callers
  // check for it.
  return GObjectPtr<InternetAddressList>(internet_address_list_parse(nullptr, text.c_str()));
}

// The host part of the sender's address names the Message-Id's domain.
std::string MessageIdDomain(const std::string& address) {
  const auto at = address.rfind('@');
  // "user@host" gives "host". No '@', or a trailing '@', gives "localhost".
  return at == std::string::npos || at + 1 == address.size() ? "localhost" : address.substr(at + 1);
}

GObjectPtr<GMimePart> AttachmentPart(const Attachment& attachment) {
  GObjectPtr<GMimePart> part(g_mime_part_new_with_type("application", "octet-stream"));
  g_mime_part_set_filename(part.get(), attachment.file_name.c_str());
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(
      reinterpret_cast<const char*>(attachment.data.data()), attachment.data.size()));
  // DEFAULT marks the stream as raw bytes. The base64 set below is applied when the part is
  // written.
  GObjectPtr<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part.get(), content.get());
  // Every attachment goes as base64, whatever its bytes.
  g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
  return part;
}

constexpr int kNormalPriority = 2;

// X-Priority counts 1 (highest) to 5 (lowest).
int XPriority(int priority) { return std::clamp(priority, 0, 4) + 1; }

void AddList(GMimeMessage* mime, GMimeAddressType type, std::string_view list) {
  // An empty or unparsable list adds nothing.
  if (const auto parsed = ParseList(list)) internet_address_list_append(g_mime_message_get_addresses(mime, type), parsed.get());
}

void SetHeader(GMimeMessage* mime, const char* name, const std::string& value) {
  // An empty value writes no header. "utf-8" names the charset for encoding non-ASCII values.
  if (!value.empty()) g_mime_object_set_header(GMIME_OBJECT(mime), name, value.c_str(), "utf-8");
}

// Only well-formed ids travel: a value with a line break or without its brackets is left out.
void AddReferences(GMimeMessage* mime, const std::vector<std::string>& ids) {
  std::string references;
  std::string last;
  for (const std::string& id : ids) {
    // size > 2 rejects "<>". Any byte at or below a space, line breaks included, also rejects the
    // id. The ids "<a@x>", "bad" and "<b@x>" give References "<a@x> <b@x>" and In-Reply-To
    // "<b@x>".
    const bool bracketed = id.size() > 2 && id.front() == '<' && id.back() == '>';
    if (!bracketed || std::any_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
      continue;
    references += (references.empty() ? "" : " ") + id;
    last = id;
  }
  // With no acceptable id both values are empty, so neither header is written.
  SetHeader(mime, "In-Reply-To", last);
  SetHeader(mime, "References", references);
}

}  // namespace

std::vector<std::string> RecipientAddresses(std::string_view list) {
  std::vector<std::string> addresses;
  // An empty or unparsable list answers an empty vector.
  if (const auto parsed = ParseList(list)) AppendAddresses(parsed.get(), addresses);
  return addresses;
}

std::string BuildMime(const MailMessage& message) {
  InitGMime();
  GObjectPtr<GMimeMessage> mime(g_mime_message_new(TRUE));
  const char* sender_name = message.from.name.empty() ? nullptr : message.from.name.c_str();
  g_mime_message_add_mailbox(mime.get(), GMIME_ADDRESS_TYPE_FROM, sender_name, message.from.address.c_str());
  g_mime_message_add_mailbox(mime.get(), GMIME_ADDRESS_TYPE_SENDER, sender_name, message.from.address.c_str());
  AddList(mime.get(), GMIME_ADDRESS_TYPE_TO, message.recipients);
  AddList(mime.get(), GMIME_ADDRESS_TYPE_CC, message.cc);
  AddList(mime.get(), GMIME_ADDRESS_TYPE_REPLY_TO, message.reply_to);
  g_mime_message_set_subject(mime.get(), message.subject.c_str(), "utf-8");
  // A given date is shown in the local time zone, and so is the current time when none is given.
  // The unref below drops this function's own reference.
  GDateTime* date = message.date ? g_date_time_new_from_unix_local(*message.date) : g_date_time_new_now_local();
  g_mime_message_set_date(mime.get(), date);
  g_date_time_unref(date);
  char* message_id = g_mime_utils_generate_message_id(MessageIdDomain(message.from.address).c_str());
  g_mime_message_set_message_id(mime.get(), message_id);
  g_free(message_id);
  SetHeader(mime.get(), "X-Mailer", message.mailer);
  SetHeader(mime.get(), "Organization", message.organization);
  // Normal priority writes no X-Priority at all.
  if (message.priority != kNormalPriority) SetHeader(mime.get(), "X-Priority", std::to_string(XPriority(message.priority)));
  AddReferences(mime.get(), message.references);

  GObjectPtr<GMimeTextPart> text(g_mime_text_part_new_with_subtype(message.html ? "html" : "plain"));
  g_mime_text_part_set_text(text.get(), message.body.c_str());
  // 8-bit text or long lines go quoted-printable: SMTP without the 8BITMIME extension takes
  // 7-bit lines of at most 998 characters, and libcurl cannot ask for that extension.
  g_mime_object_encode(GMIME_OBJECT(text.get()), GMIME_ENCODING_CONSTRAINT_7BIT);
  if (message.attachments.empty()) {
    g_mime_message_set_mime_part(mime.get(), GMIME_OBJECT(text.get()));
  } else {
    GObjectPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    // The body part comes first, then the attachments in their given order.
    g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
    for (const Attachment& attachment : message.attachments)
      g_mime_multipart_add(mixed.get(), GMIME_OBJECT(AttachmentPart(attachment).get()));
    g_mime_message_set_mime_part(mime.get(), GMIME_OBJECT(mixed.get()));
  }

  GMimeFormatOptions* options = g_mime_format_options_clone(g_mime_format_options_get_default());
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  GObjectPtr<GMimeStream> out(g_mime_stream_mem_new());
  // A negative count marks a write failure. The options are freed before the throw in either case.
  const gssize written = g_mime_object_write_to_stream(GMIME_OBJECT(mime.get()), options, out.get());
  g_mime_format_options_free(options);
  if (written < 0) throw MailError("The mail could not be built");
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
  // The bytes are copied out before `out` and `mime` are released on return.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace vex::mail
