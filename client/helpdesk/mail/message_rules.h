// The message windows' rules without a screen: which body is HTML and how it is cleaned before it
// is shown, the subject of an answer, the quotation header, the addresses each answer starts
// with, and the To, CC and BCC texts as the composer sends them.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "vexlib/types.h"

namespace vex::client {

// The help desk's folders by id.
inline constexpr std::int32_t kInboxFolder = -1;
inline constexpr std::int32_t kSentFolder = -2;
inline constexpr std::int32_t kDraftsFolder = -3;
// The status of a stored draft.
inline constexpr std::int32_t kDraftStatus = 7;

// The media type of the content type (the text before ";") is "text/html", letter case and
// blanks around it ignored.
bool IsHtmlBody(std::string_view content_type);

// When the body holds "<body" and later "</body>", the start and end tags of html, head, meta and
// title are taken out of the stretch between them; the rest of the text stays as it is.
std::string CleanMessageBody(std::string body);

// The subject an answer starts with: "Re: ", "Fw: " or "Resent: " in front unless the subject
// already begins with that prefix (letter case ignored); other actions keep it.
QString AnswerSubject(const QString& subject, contract::TMessageAction action);

// What an answer is addressed to: the sender for a reply, the recipients for a resend, nobody for
// a forward; CC and BCC are the message's own for every answer.
struct AnswerAddresses {
  QString to;
  QString cc;
  QString bcc;
};
AnswerAddresses AddressesFor(contract::TMessageAction action, const QString& sender, const QString& recipients,
                             const QString& cc, const QString& bcc);

// The lines that head the quoted message in an answer (labels in the client's language); `sent`
// is already formatted.
QString QuoteHeader(const QString& sent, const QString& sender, const QString& subject);

// The addresses of a comma-separated text that pass as mail addresses, each trimmed, in order.
QStringList AddressesOf(const QString& text);
// The list as the address fields hold it.
QString AddressText(const QStringList& addresses);

}  // namespace vex::client
