#include "client/shell/session/refusal_text.h"

#include <QRegularExpression>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "client/shell/session/prompts.h"
#include "vex/data/field_update.h"
#include "vex/lib/helpcall_texts.h"

namespace vex::client {
namespace {

// The records the server names in its refusals, as it names them; each is translated as the
// sentences below hold it.
constexpr const char* kRecords[] = {
    QT_TRANSLATE_NOOP("Records", "This alert"),
    QT_TRANSLATE_NOOP("Records", "This appointment"),
    QT_TRANSLATE_NOOP("Records", "This article"),
    QT_TRANSLATE_NOOP("Records", "This category"),
    QT_TRANSLATE_NOOP("Records", "This contact"),
    QT_TRANSLATE_NOOP("Records", "This currency"),
    QT_TRANSLATE_NOOP("Records", "This disk"),
    QT_TRANSLATE_NOOP("Records", "This folder"),
    QT_TRANSLATE_NOOP("Records", "This group"),
    QT_TRANSLATE_NOOP("Records", "This help call"),
    QT_TRANSLATE_NOOP("Records", "This machine"),
    QT_TRANSLATE_NOOP("Records", "This software installation"),
    QT_TRANSLATE_NOOP("Records", "This message"),
    QT_TRANSLATE_NOOP("Records", "This stock item"),
    QT_TRANSLATE_NOOP("Records", "This loan"),
    QT_TRANSLATE_NOOP("Records", "This monitor"),
    QT_TRANSLATE_NOOP("Records", "This network adapter"),
    QT_TRANSLATE_NOOP("Records", "This machine of the network"),
    QT_TRANSLATE_NOOP("Records", "This network"),
    QT_TRANSLATE_NOOP("Records", "This organization"),
    QT_TRANSLATE_NOOP("Records", "This device"),
    QT_TRANSLATE_NOOP("Records", "This processor"),
    QT_TRANSLATE_NOOP("Records", "This project"),
    QT_TRANSLATE_NOOP("Records", "This slot"),
    QT_TRANSLATE_NOOP("Records", "This software product"),
    QT_TRANSLATE_NOOP("Records", "This software asset"),
    QT_TRANSLATE_NOOP("Records", "This task"),
    QT_TRANSLATE_NOOP("Records", "This profile"),
    QT_TRANSLATE_NOOP("Records", "This user"),
    QT_TRANSLATE_NOOP("Records", "This video controller"),
    QT_TRANSLATE_NOOP("Records", "This report folder"),
    QT_TRANSLATE_NOOP("Records", "This report"),
    QT_TRANSLATE_NOOP("Records", "This record"),
};

// The rows of a user that his window changes beside his record.
constexpr const char* kUserLists[] = {
    QT_TRANSLATE_NOOP("Records", "This user's rights"),
    QT_TRANSLATE_NOOP("Records", "This user's groups"),
};

struct Refusal {
  std::function<std::string(std::string_view record)> sentence;  // the server's
  const char* text;                                              // the program's, of the record
  std::span<const char* const> records = kRecords;               // what the sentence may name
};

const Refusal kRefusals[] = {
    {data::ChangedMeanwhileMessage,
     QT_TRANSLATE_NOOP("Records",
                       "%1 was changed by another user since you opened it: reopen it and enter your changes again")},
    {data::ArchivedMeanwhileMessage,
     QT_TRANSLATE_NOOP("Records", "%1 was deleted by another user since you opened it: your changes were not saved")},
    {data::GoneMeanwhileMessage,
     QT_TRANSLATE_NOOP("Records", "%1 no longer exists: another user merged or removed it since you opened it, and "
                                  "your changes were not saved")},
    {data::UserListChangedMeanwhileMessage,
     QT_TRANSLATE_NOOP("Records", "%1 were changed by another user since you opened them: reopen the user and enter "
                                  "your changes again"),
     kUserLists},
};

// The server's sentences on what became of a help call (lib/helpcall_texts.h), %1 the number it
// was asked about and %2 the call it was merged into.
struct CallRefusal {
  std::string (*sentence)(std::string_view number, std::string_view into);
  const char* text;
};

const CallRefusal kCallRefusals[] = {
    {[](std::string_view number, std::string_view) { return lib::NoHelpcallText(number); },
     QT_TRANSLATE_NOOP("Records", "There is no help call %1")},
    {lib::HelpcallMergedText, QT_TRANSLATE_NOOP("Records", "Help call %1 was merged into help call %2")},
    {lib::HelpcallMergedIntoDeletedText,
     QT_TRANSLATE_NOOP("Records", "Help call %1 was merged into help call %2, which was deleted")},
    {lib::HelpcallMergedIntoMissingText,
     QT_TRANSLATE_NOOP("Records", "Help call %1 was merged into help call %2, which no longer exists")},
};

// The sentence in the program's language when the message is it, with its numbers; none otherwise.
std::optional<QString> CallRefusalText(const CallRefusal& refusal, const QString& message) {
  // The server's sentence laid out with the placeholders, each read back as the number it holds;
  // the server names the call asked about first.
  static const QRegularExpression placeholder(QStringLiteral("%[12]"));
  const QString sentence = QString::fromStdString(refusal.sentence("%1", "%2"));
  QString pattern;
  qsizetype done = 0;
  for (QRegularExpressionMatchIterator found = placeholder.globalMatch(sentence); found.hasNext();) {
    const QRegularExpressionMatch at = found.next();
    pattern += QRegularExpression::escape(sentence.mid(done, at.capturedStart() - done)) + QStringLiteral("(\\d+)");
    done = at.capturedEnd();
  }
  pattern += QRegularExpression::escape(sentence.mid(done));
  const QRegularExpressionMatch match = QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(message);
  if (!match.hasMatch()) return std::nullopt;
  const QString told = Text("Records", refusal.text);
  return match.lastCapturedIndex() == 1 ? told.arg(match.captured(1)) : told.arg(match.captured(1), match.captured(2));
}

}  // namespace

QString RefusalText(const std::string& message) {
  for (const Refusal& refusal : kRefusals) {
    // Each sentence is the record's name followed by the same words.
    const std::string words = refusal.sentence("");
    if (message.size() <= words.size() || !message.ends_with(words)) continue;
    const std::string_view record = std::string_view(message).substr(0, message.size() - words.size());
    for (const char* known : refusal.records)
      if (record == known) return Text("Records", refusal.text).arg(Text("Records", known));
  }
  const QString text = QString::fromStdString(message);
  for (const CallRefusal& refusal : kCallRefusals)
    if (const std::optional<QString> told = CallRefusalText(refusal, text)) return *told;
  return text;
}

}  // namespace vex::client
