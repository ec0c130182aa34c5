#include "client/shell/session/refusal_text.h"

#include <functional>
#include <span>
#include <string_view>

#include "client/shell/session/prompts.h"
#include "vex/data/field_update.h"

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
  return QString::fromStdString(message);
}

}  // namespace vex::client
