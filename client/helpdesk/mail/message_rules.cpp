/*
 * Implements the mail rules without touching a screen: HTML detection and body cleaning, answer
 * subjects and addresses, the quotation header, and splitting and joining address lists.
 * AddressText joins with ", ", so AddressesOf reads back the same trimmed list.
 */
#include "client/helpdesk/mail/message_rules.h"

#include "client/shell/session/prompts.h"
#include "vex/lib/text.h"

namespace vex::client {
namespace {

using contract::TMessageAction;

// A tag name ends at '>', at '/' as in "<br/>", or where lib::IsWordBreak holds, such as a blank
// before attributes.
bool IsTagEnd(char c) { return c == '>' || c == '/' || lib::IsWordBreak(c); }

// Start and end tags of the element, not of elements whose names only begin alike ("<header").
void RemoveElementTags(std::string& html, std::string_view name) {
  // After an erase `at` stays put, because the following text has moved onto it; only a non-match
  // steps one character on. For "<header>" and the name "head", the character after the name is
  // 'e', so that tag stays.
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos;) {
    const std::size_t name_at = at + (at + 1 < html.size() && html[at + 1] == '/' ? 2 : 1);
    const std::size_t after = name_at + name.size();
    const std::size_t close = html.find('>', at);
    if (after < html.size() && close != std::string::npos && lib::SameText(html.substr(name_at, name.size()), name) &&
        IsTagEnd(html[after])) {
      html.erase(at, close - at + 1);
    } else {
      ++at;
    }
  }
}

}  // namespace

bool IsHtmlBody(std::string_view content_type) {
  return lib::SameText(lib::Trim(lib::GetMediaType(content_type)), "text/html");
}

std::string CleanMessageBody(std::string body) {
  // SearchText results are used as one-based positions, with 0 for not found, hence every start -
  // 1. For "x<body>y</body>", start is 2 and end is 8 within the text from "<body". The stretch is
  // then "<body>y", and everything from "</body>" on is kept.
  const std::size_t start = lib::SearchText("<body", body, lib::kSearchIgnoreCase);
  if (start == 0) return body;
  const std::size_t end = lib::SearchText("</body>", std::string_view(body).substr(start - 1), lib::kSearchIgnoreCase);
  if (end == 0) return body;
  std::string stretch = body.substr(start - 1, end - 1);
  for (const char* element : {"html", "head", "meta", "title"}) RemoveElementTags(stretch, element);
  return body.substr(0, start - 1) + stretch + body.substr(start - 1 + end - 1);
}

QString AnswerSubject(const QString& subject, TMessageAction action) {
  QString prefix;
  if (action == TMessageAction::MESSAGE_ACTION_REPLY)
    prefix = "Re: ";
  else if (action == TMessageAction::MESSAGE_ACTION_FORWARD)
    prefix = "Fw: ";
  else if (action == TMessageAction::MESSAGE_ACTION_RESEND)
    prefix = "Resent: ";
  // A reply to "RE: Printer" keeps that subject as it is.
  if (prefix.isEmpty() || subject.startsWith(prefix, Qt::CaseInsensitive)) return subject;
  return prefix + subject;
}

AnswerAddresses AddressesFor(TMessageAction action, const QString& sender, const QString& recipients,
                             const QString& cc, const QString& bcc) {
  QString to;
  if (action == TMessageAction::MESSAGE_ACTION_REPLY) to = sender;
  if (action == TMessageAction::MESSAGE_ACTION_RESEND) to = recipients;
  return {to, cc, bcc};
}

QString QuoteHeader(const QString& sent, const QString& sender, const QString& subject) {
  return "\r\n\r\n" + Text("MessageWindow", "---------- Original Message Follows ----------") + "\r\n" +
         Text("MessageWindow", "Sent:") + " " + sent + "\r\n" + Text("MessageWindow", "From:") + " " + sender +
         "\r\n" + Text("MessageWindow", "Subject:") + " " + subject + "\r\n\r\n\r\n";
}

QStringList AddressesOf(const QString& text) {
  QStringList addresses;
  for (const QString& part : text.split(',')) {
    const QString address = part.trimmed();
    if (lib::IsEmailAddress(address.toStdString())) addresses << address;
  }
  return addresses;
}

QString AddressText(const QStringList& addresses) { return addresses.join(", "); }

}  // namespace vex::client
