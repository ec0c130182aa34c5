/*
 * Parses a raw mail with GMime under loose options and copies it into an IncomingMail. ReadMail
 * reads the address lists through GMime and decodes the Subject itself, word by word. It keeps the
 * headers not read into a field as text lines. It then either takes a lone inline text body whole
 * or walks the MIME tree with Collect into a flat list of parts. All text passes through ToUtf8,
 * which falls back from the declared charset to UTF-8, then windows-1252, then ISO-8859-1, and
 * uuencoded files inside text become extra octet-stream parts.
 */
#include "platform/mail/incoming_mail.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

#include "platform/mail/gmime_init.h"
#include "platform/mail/gobject_ptr.h"
#include "platform/mail/uudecode.h"

namespace vex::mail {
namespace {

// Loose reading: mail from the wild breaks the rules on encoded words, addresses and
// parameters (an unquoted boundary), and carries 8-bit headers without a charset.
GMimeParserOptions* ReaderOptions() {
  // A static local: it is built on the first call, under the language's thread-safe initialisation
  // and after InitGMime, is never freed, and is shared by every parse.
  static GMimeParserOptions* options = [] {
    InitGMime();
    GMimeParserOptions* made = g_mime_parser_options_new();
    g_mime_parser_options_set_rfc2047_compliance_mode(made, GMIME_RFC_COMPLIANCE_LOOSE);
    g_mime_parser_options_set_address_compliance_mode(made, GMIME_RFC_COMPLIANCE_LOOSE);
    g_mime_parser_options_set_parameter_compliance_mode(made, GMIME_RFC_COMPLIANCE_LOOSE);
    static const char* fallback[] = {"utf-8", "windows-1252", nullptr};
    g_mime_parser_options_set_fallback_charsets(made, fallback);
    return made;
  }();
  return options;
}

// A null pointer becomes "", so a missing header never reaches the std::string constructor.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsUtf8(const std::string& bytes) { return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr); }

std::optional<std::string> Convert(const std::string& bytes, const char* from) {
  gsize written = 0;
  // g_convert answers null when the bytes do not exist in `from` or the charset is unknown. The
  // caller then tries the next fallback.
  gchar* converted = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", from, nullptr, &written, nullptr);
  if (converted == nullptr) return std::nullopt;
  std::string text(converted, written);
  g_free(converted);
  return text;
}

// The declared charset when it converts; else the bytes as UTF-8 when they are; else the usual
// Western single-byte charsets, the last of which takes any byte.
std::string ToUtf8(const std::string& bytes, const char* charset) {
  // UTF-8 and US-ASCII skip conversion, because the IsUtf8 test below covers them. Other declared
  // names are first mapped to their iconv names.
  if (charset != nullptr && g_ascii_strcasecmp(charset, "utf-8") != 0 && g_ascii_strcasecmp(charset, "us-ascii") != 0)
    if (auto text = Convert(bytes, g_mime_charset_iconv_name(charset))) return *text;
  if (IsUtf8(bytes)) return bytes;
  // Most 8-bit text that is not UTF-8 converts here. Only bytes windows-1252 leaves unassigned
  // fall through to the last step.
  if (auto text = Convert(bytes, "WINDOWS-1252")) return *text;
  // Gives "" only if even this conversion fails.
  return Convert(bytes, "ISO-8859-1").value_or(std::string());
}

std::string Bytes(GMimeStream* stream) {
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  // Copies the bytes out, so the result outlives the stream that owns the array.
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

std::string DecodedContent(GMimePart* part) {
  GObjectPtr<GMimeStream> out(g_mime_stream_mem_new());
  // Writes the content with its transfer encoding removed. A part without content gives "".
  if (GMimeDataWrapper* content = g_mime_part_get_content(part)) g_mime_data_wrapper_write_to_stream(content, out.get());
  return Bytes(out.get());
}

// An attached message in its wire form, every line ended by CR LF.
std::string Serialized(GMimeObject* object) {
  GObjectPtr<GMimeStream> out(g_mime_stream_mem_new());
  // The default options are cloned so the CR LF setting stays local to this call. The clone is
  // freed after writing.
  GMimeFormatOptions* options = g_mime_format_options_clone(g_mime_format_options_get_default());
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  g_mime_object_write_to_stream(object, options, out.get());
  g_mime_format_options_free(options);
  return Bytes(out.get());
}

std::string MediaType(GMimeObject* object) {
  GMimeContentType* type = g_mime_object_get_content_type(object);
  // A part without a Content-Type is read as text/plain.
  if (type == nullptr) return "text/plain";
  char* text = g_mime_content_type_get_mime_type(type);
  std::string media = Lower(Text(text));
  g_free(text);
  return media;
}

std::string AddressText(GMimeMessage* message, GMimeAddressType type) {
  // FALSE asks for the list unencoded, so display names stay readable UTF-8 rather than RFC 2047
  // words. An empty list may answer null, which Text turns into "".
  char* text = internet_address_list_to_string(g_mime_message_get_addresses(message, type), nullptr, FALSE);
  std::string result = Text(text);
  g_free(text);
  return result;
}

std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // base() of the reverse iterator points just past the last non-blank, so everything after it is
  // erased.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  return text;
}

// Folded lines joined by a blank.
std::string Unfolded(std::string text) {
  std::string out;
  for (char c : text) {
    // CR and LF are dropped rather than replaced, because a folded line's continuation already
    // starts with a blank: "a\r\n b" becomes "a b". A tab in that position becomes a space.
    if (c == '\r' || c == '\n') continue;
    out.push_back(c == '\t' ? ' ' : c);
  }
  return out;
}

std::string Header(GMimeObject* object, const char* name) {
  // Header takes GMime's decoded value. RawHeader below keeps the bytes as they arrived, for
  // DecodeWords to decode.
  return Trimmed(Unfolded(Text(g_mime_object_get_header(object, name))));
}

std::string RawHeader(GMimeObject* object, const char* name) {
  GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
  // An absent header gives "".
  return header != nullptr ? Trimmed(Unfolded(Text(g_mime_header_get_raw_value(header)))) : std::string();
}

std::string DecodeQ(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In Q encoding an underscore stands for a space.
    if (text[i] == '_') {
      out.push_back(' ');
    } else if (text[i] == '=' && i + 2 < text.size() && g_ascii_isxdigit(text[i + 1]) && g_ascii_isxdigit(text[i + 2])) {
      out.push_back(static_cast<char>(g_ascii_xdigit_value(text[i + 1]) * 16 + g_ascii_xdigit_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string DecodeB(std::string_view text) {
  // The copy supplies the null-terminated string that g_base64_decode reads.
  const std::string copy(text);
  gsize length = 0;
  guchar* bytes = g_base64_decode(copy.c_str(), &length);
  std::string out(reinterpret_cast<const char*>(bytes), length);
  g_free(bytes);
  return out;
}

// RFC 2047 words ("=?charset?q|b?text?="), each decoded by ToUtf8, so a word whose bytes do not
// fit the charset it names still reads; blanks between two words go.
std::string DecodeWords(std::string_view raw) {
  std::string out;
  bool after_word = false;
  std::size_t position = 0;
  while (position < raw.size()) {
    // A word is "=?", a charset up to the next '?', one encoding letter, another '?', and then
    // text up to "?=".
    const std::size_t start = raw.find("=?", position);
    const std::size_t charset_end = start == std::string_view::npos ? start : raw.find('?', start + 2);
    // In "=?utf-8?q?caf=C3=A9?=", start is 0 and charset_end is 7. raw[9] is '?', so the word is
    // shaped, and its payload "caf=C3=A9" ends at 19.
    const bool shaped = charset_end != std::string_view::npos && charset_end + 2 < raw.size() && raw[charset_end + 2] == '?';
    const std::size_t end = shaped ? raw.find("?=", charset_end + 3) : std::string_view::npos;
    // When no further well-formed word follows, the rest is copied as plain text, including an
    // unfinished "=?".
    if (end == std::string_view::npos) {
      out += ToUtf8(std::string(raw.substr(position)), nullptr);
      break;
    }
    const std::string_view between = raw.substr(position, start - position);
    // Text between two words that is only spaces and tabs is dropped, so adjacent words join.
    // Other text, and blanks before the first word, stay.
    if (!(after_word && between.find_first_not_of(" \t") == std::string_view::npos)) out += ToUtf8(std::string(between), nullptr);
    std::string charset(raw.substr(start + 2, charset_end - start - 2));
    // "utf-8*en" loses its "*en" language suffix.
    charset = charset.substr(0, charset.find('*'));  // RFC 2231 language
    const char encoding = static_cast<char>(g_ascii_tolower(raw[charset_end + 1]));
    const std::string_view payload = raw.substr(charset_end + 3, end - charset_end - 3);
    // Any encoding letter other than b or B is decoded as Q.
    out += ToUtf8(encoding == 'b' ? DecodeB(payload) : DecodeQ(payload), charset.c_str());
    after_word = true;
    position = end + 2;
  }
  return out;
}

// Each uuencoded file found in `text` is appended as an application/octet-stream part, never a
// text part, with its name and bytes moved in.
void AddUuFiles(std::string& text, std::vector<MailPart>& parts) {
  for (UuFile& file : ExtractUuFiles(text))
    parts.push_back({"application/octet-stream", false, std::move(file.name), std::move(file.data)});
}

// A file name alone makes a part an attachment, even with an inline disposition.
bool IsAttachment(GMimeObject* object, const std::string& file_name) {
  const char* disposition = g_mime_object_get_disposition(object);
  return !file_name.empty() || (disposition != nullptr && g_ascii_strcasecmp(disposition, "attachment") == 0);
}

std::string TextOf(GMimePart* part) {
  // Only a text part's own charset parameter is used. Otherwise ToUtf8 is given none and guesses.
  const char* charset = GMIME_IS_TEXT_PART(part) ? g_mime_text_part_get_charset(GMIME_TEXT_PART(part)) : nullptr;
  return ToUtf8(DecodedContent(part), charset);
}

void Collect(GMimeObject* object, std::vector<MailPart>& parts) {
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    // Children are visited depth first and in order, so nested parts keep their reading order in
    // the flat list.
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) Collect(g_mime_multipart_get_part(multipart, i), parts);
  } else if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* attached = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    // The name comes from the filename parameter, else the attached Subject, else "message", and
    // always ends in ".eml": Subject "Report" gives "Report.eml".
    std::string name = Text(g_mime_object_get_content_disposition_parameter(object, "filename"));
    if (name.empty() && attached != nullptr) name = Text(g_mime_message_get_subject(attached));
    if (name.empty()) name = "message";
    if (!name.ends_with(".eml")) name += ".eml";
    // A message part carrying no message still gets an entry, with empty content.
    parts.push_back({"message/rfc822", false, name, attached != nullptr ? Serialized(GMIME_OBJECT(attached)) : ""});
  } else if (GMIME_IS_PART(object)) {
    GMimePart* part = GMIME_PART(object);
    std::string name = Text(g_mime_part_get_filename(part));
    const std::string media = MediaType(object);
    // Only inline text becomes a text part.
    if (media.starts_with("text/") && !IsAttachment(object, name)) {
      std::string text = TextOf(part);
      std::vector<MailPart> files;
      AddUuFiles(text, files);
      parts.push_back({media, true, {}, std::move(text)});
      // The uu files follow the text part that carried them.
      parts.insert(parts.end(), files.begin(), files.end());
    } else {
      // Everything else keeps its decoded bytes unconverted, including text with a file name.
      parts.push_back({media, false, std::move(name), DecodedContent(part)});
    }
  }
}

// X-Priority 1 (highest) .. 5; else Importance.
int PriorityOf(GMimeObject* message) {
  const std::string x_priority = Header(message, "X-Priority");
  // Only the first character counts: "3 (Normal)" gives 2 and "1" gives 0. Any other start falls
  // through to Importance.
  if (!x_priority.empty() && x_priority[0] >= '1' && x_priority[0] <= '5') return x_priority[0] - '1';
  const std::string importance = Lower(Header(message, "Importance"));
  // Importance maps high to 1 and low to 3, not to the ends of the scale. Anything else, or no
  // header, is 2.
  if (importance == "high") return 1;
  if (importance == "low") return 3;
  return 2;
}

// Lower-case names compared against each header's lower-cased name. These stay out of
// extra_headers, alongside every Content-* header.
constexpr std::array kOwnHeaders = {"from",       "to",           "cc",          "bcc",        "reply-to",
                                    "subject",    "date",         "message-id",  "references", "organization",
                                    "x-priority", "importance",   "mime-version", "sender"};

std::string ExtraHeaders(GMimeObject* message) {
  GMimeHeaderList* headers = g_mime_object_get_header_list(message);
  std::string lines;
  for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
    GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
    const std::string name = Text(g_mime_header_get_name(header));
    const std::string lower = Lower(name);
    if (lower.starts_with("content-") ||
        std::find(kOwnHeaders.begin(), kOwnHeaders.end(), lower) != kOwnHeaders.end())
      continue;
    // Keeps the header name as written and ends each line with CR LF.
    lines += name + ": " + Trimmed(Unfolded(Text(g_mime_header_get_value(header)))) + "\r\n";
  }
  return lines;
}

}  // namespace

IncomingMail ReadMail(std::string_view raw) {
  GMimeParserOptions* options = ReaderOptions();
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(raw.data(), raw.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options));
  IncomingMail mail;
  // construct_message gives null when the input yields no message at all.
  if (!message) {
    // Not even headers: keep the text.
    mail.content_type = "text/plain";
    mail.body = ToUtf8(std::string(raw), nullptr);
    return mail;
  }
  GMimeObject* object = GMIME_OBJECT(message.get());
  mail.from = AddressText(message.get(), GMIME_ADDRESS_TYPE_FROM);
  // A From that GMime cannot parse into addresses is kept as the header's text.
  if (mail.from.empty()) mail.from = ToUtf8(Header(object, "From"), nullptr);
  mail.recipients = AddressText(message.get(), GMIME_ADDRESS_TYPE_TO);
  mail.cc = AddressText(message.get(), GMIME_ADDRESS_TYPE_CC);
  mail.bcc = AddressText(message.get(), GMIME_ADDRESS_TYPE_BCC);
  mail.reply_to = AddressText(message.get(), GMIME_ADDRESS_TYPE_REPLY_TO);
  // The Subject is decoded here from its raw bytes rather than by GMime, so a word in the wrong
  // charset still reads.
  mail.subject = Trimmed(DecodeWords(RawHeader(object, "Subject")));
  // The id gets its angle brackets added. A missing or empty id leaves message_id empty.
  if (const char* id = g_mime_message_get_message_id(message.get()); id != nullptr && *id != '\0')
    mail.message_id = "<" + std::string(id) + ">";
  mail.references = Header(object, "References");
  mail.organization = Header(object, "Organization");
  mail.extra_headers = ExtraHeaders(object);
  mail.priority = PriorityOf(object);
  if (GDateTime* date = g_mime_message_get_date(message.get())) {
    const gint year = g_date_time_get_year(date);
    // Years outside 1970..9999 leave date unset: a Date in 1900 gives none.
    if (year >= 1970 && year <= 9999) mail.date = g_date_time_to_unix(date);
  }
  GMimeObject* body = g_mime_message_get_mime_part(message.get());
  // A mail without a MIME part counts as text/plain, with empty body and parts.
  mail.content_type = body != nullptr ? MediaType(body) : "text/plain";
  if (body == nullptr) return mail;
  // When the whole body is one inline text part, it goes to body and parts holds only its uu
  // files. Otherwise Collect puts everything into parts, text included, and body stays empty.
  const bool single_text = GMIME_IS_PART(body) && mail.content_type.starts_with("text/") &&
                           !IsAttachment(body, Text(g_mime_part_get_filename(GMIME_PART(body))));
  if (single_text) {
    mail.body = TextOf(GMIME_PART(body));
    AddUuFiles(mail.body, mail.parts);
  } else {
    Collect(body, mail.parts);
  }
  return mail;
}

}  // namespace vex::mail
