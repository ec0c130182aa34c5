/*
 * Writes the call-tracking block into outgoing mail and reads the call number back from a reply.
 * InsertCallTrackingTag takes the tag and the block text from settings. ExtractTaggedNumber first
 * looks for the literal tags and, failing that, compares HTML-encoded tags with the body after
 * both pass through the same normalisation helpers.
 */
#include "server/support/call_tracking.h"

#include "vex/settings/setting_keys.h"
#include "vex/lib/html.h"
#include "vex/lib/text.h"

namespace vex {
namespace {

// "&" and ";" are kept so that entities such as "&nbsp;" survive filtering whole and RemoveNbsp
// can then delete them.
constexpr std::string_view kTagChars =
    "&;<>/ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
constexpr std::string_view kNbsp = "&nbsp;";
constexpr std::string_view kPlaceholder = "<%CALL_TRACKING_TAG%>";

std::string OpenTag(std::string_view tag) { return "<" + std::string(tag) + ">"; }
std::string CloseTag(std::string_view tag) { return "</" + std::string(tag) + ">"; }

std::optional<std::string> NumberBetween(std::string_view open, std::string_view close,
                                         std::string_view body) {
  const auto start = body.find(open);
  const auto end = body.find(close);
  // Both tags are searched from the start of the body, so "</T>x<T>5</T>" gives nullopt even
  // though a valid pair follows.
  if (start == std::string_view::npos || end == std::string_view::npos || start >= end)
    return std::nullopt;
  const auto from = start + open.size();
  // Only the digits between the tags are kept, so "<T> 12a3 </T>" gives "123". Text without digits
  // gives an empty string, not nullopt. The end > from test keeps the length from wrapping when
  // the close tag starts inside the open tag.
  return DigitsOnly(body.substr(from, end > from ? end - from : 0));
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // Searching resumes after the inserted text, so a replacement that contains the searched text is
  // not matched again and the loop ends.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::string FilterTagChars(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (kTagChars.find(c) != std::string_view::npos) kept += c;
  return kept;
}

std::string DigitsOnly(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::string RemoveNbsp(std::string_view text) {
  std::string result(text);
  ReplaceAll(result, kNbsp, "");
  return result;
}

std::string NormalizeTagText(std::string_view text) { return RemoveNbsp(FilterTagChars(text)); }

std::optional<std::string> ExtractTaggedNumber(std::string_view tag, std::string_view body) {
  if (auto number = NumberBetween(OpenTag(tag), CloseTag(tag), body)) return number;
  // The tags are encoded the way InsertCallTrackingTag encodes the block. Body and tags then get
  // the same filtering, so blanks, "&nbsp;" and characters outside kTagChars no longer break the
  // match.
  return NumberBetween(NormalizeTagText(lib::TextToHTML(OpenTag(tag))),
                       NormalizeTagText(lib::TextToHTML(CloseTag(tag))), NormalizeTagText(body));
}

void InsertCallTrackingTag(const SettingsFile& settings, std::string_view callNumber, std::string& body,
                           bool isHTML) {
  const auto tag = setting::ReadSetting(settings, setting::kCallTrackingTag);
  auto block = setting::ReadSetting(settings, setting::kAutoResponseText);
  // Every occurrence of the placeholder is replaced. A block without one is inserted without any
  // tag.
  ReplaceAll(block, kPlaceholder, OpenTag(tag) + std::string(callNumber) + CloseTag(tag));
  if (isHTML) {
    // The block is HTML-encoded, so its tag shows as text in the mail; that is why extraction also
    // tries the encoded form.
    block = "<BLOCKQUOTE>" + lib::TextToHTML(block) + "</BLOCKQUOTE>";
    // The result is used as a 1-based position, with 0 meaning not found, hence bodyTag - 1 as the
    // index.
    const auto bodyTag = lib::SearchText("<BODY", body, lib::kSearchIgnoreCase);
    if (bodyTag != 0) {
      // The first ">" from "<BODY" on ends the start tag, attributes included.
      const auto close = body.find('>', bodyTag - 1);
      if (close != std::string::npos) {
        body.insert(close + 1, block);
        return;
      }
    }
  }
  // Plain bodies, and HTML bodies without "<BODY" or without its closing ">", get the block at the
  // very front; in the HTML case it is the quoted form.
  body.insert(0, block);
}

}  // namespace vex
