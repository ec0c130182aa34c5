/*
 * Parses raw message text with GMime into a ParsedMail that tests compare. It formats the From,
 * Sender and To lists back to text and reads the subject and the X-Mailer header. It then walks
 * the parts, so that each named part becomes a decoded attachment and an unnamed text part becomes
 * the body. GMime is initialised before each parse, and GObjectPtr holds each GMime object for the
 * length of the parse.
 */
#include "received_mail.h"

#include <gmime/gmime.h>

#include <stdexcept>

#include "platform/mail/gmime_init.h"
#include "platform/mail/gobject_ptr.h"

namespace vex::mail::testing {
namespace {

std::string Addresses(GMimeMessage* message, GMimeAddressType type) {
  // The string this returns is newly allocated and freed below; a null result gives an empty
  // string.
  char* text = internet_address_list_to_string(g_mime_message_get_addresses(message, type), nullptr, FALSE);
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

std::vector<std::uint8_t> DecodedContent(GMimePart* part) {
  GObjectPtr<GMimeStream> out(g_mime_stream_mem_new());
  // Writing the data wrapper out undoes the part's transfer encoding, so an attachment compares as
  // its original bytes.
  g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), out.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
  return std::vector<std::uint8_t>(bytes->data, bytes->data + bytes->len);
}

// Callback for g_mime_message_foreach, with `data` being the ParsedMail being filled. A part with
// a file name is stored under that name, a later one of the same name replacing it; otherwise a
// text part's text becomes the body, the last one visited winning.
void CollectPart(GMimeObject* parent, GMimeObject* part, gpointer data) {
  (void)parent;
  auto& mail = *static_cast<ParsedMail*>(data);
  // Multiparts and message parts carry no content of their own here; only leaf parts are read.
  if (!GMIME_IS_PART(part)) return;
  const char* name = g_mime_part_get_filename(GMIME_PART(part));
  if (name != nullptr) {
    mail.attachments[name] = DecodedContent(GMIME_PART(part));
  } else if (GMIME_IS_TEXT_PART(part)) {
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(part));
    mail.body = text != nullptr ? text : "";
    g_free(text);
  }
}

}  // namespace

ParsedMail ParseMail(const std::string& data) {
  InitGMime();
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(data.data(), data.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // A null message means the parser found no message in the data.
  if (!message) throw std::runtime_error("Not a mail message");
  ParsedMail mail;
  mail.from = Addresses(message.get(), GMIME_ADDRESS_TYPE_FROM);
  mail.sender = Addresses(message.get(), GMIME_ADDRESS_TYPE_SENDER);
  mail.to = Addresses(message.get(), GMIME_ADDRESS_TYPE_TO);
  const char* subject = g_mime_message_get_subject(message.get());
  mail.subject = subject != nullptr ? subject : "";
  const char* mailer = g_mime_object_get_header(GMIME_OBJECT(message.get()), "X-Mailer");
  mail.mailer = mailer != nullptr ? mailer : "";
  // A message without parts is its own single part.
  GMimeObject* body = g_mime_message_get_mime_part(message.get());
  // For a multipart message the top part fails GMIME_IS_PART, so this call adds nothing and the
  // foreach reads its children.
  CollectPart(nullptr, body, &mail);
  g_mime_message_foreach(message.get(), CollectPart, &mail);
  return mail;
}

}  // namespace vex::mail::testing
