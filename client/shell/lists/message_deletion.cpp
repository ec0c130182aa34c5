/*
 * Works out which help calls go with a set of deleted messages and words the question about them.
 * CallsGoingWith reads each distinct call's activity once and keeps a call only when that activity
 * names exactly one message and the message is among those being deleted. CallsGoingText turns the
 * result into one sentence, singular or plural, and mentions tasks when any call has them.
 */
#include "client/shell/lists/message_deletion.h"

#include <QStringList>
#include <algorithm>

#include "client/shell/session/record_item.h"

namespace vex::client {
namespace {

// Activity rows whose ActionType equals this value are counted as tasks and are never read for a
// message id.
constexpr std::int32_t kTaskActivity = 2;

}  // namespace

std::vector<CallGoing> CallsGoingWith(ServerAccess& access, const ResultCheck& check,
                                      const std::vector<DeletedMessage>& messages) {
  std::vector<std::int32_t> calls;
  // Repeated call ids are dropped in first-seen order, and messages with no call are skipped.
  for (const DeletedMessage& message : messages)
    if (message.call && std::find(calls.begin(), calls.end(), *message.call) == calls.end())
      calls.push_back(*message.call);
  std::vector<CallGoing> going;
  for (const std::int32_t call : calls) {
    contract::TResultCode code{};
    const data::DataStream stream = DecodedStream(access.Service().GetHelpcallActivityDA(access.Token(), call, code));
    if (!check(code)) throw RefusalTold("The activity of a help call was not read");
    const data::Dataset* activity = stream.FindDataset("HelpcallActivity");
    // A stream without that dataset skips the call, so the call is not listed as going.
    if (activity == nullptr) continue;
    const std::size_t type = data::FieldIndex(activity->fields, "ActionType", activity->name);
    const std::size_t ref = data::FieldIndex(activity->fields, "RefId", activity->name);
    int tasks = 0;
    std::vector<std::int32_t> call_messages;
    for (const data::Row& row : activity->rows) {
      // A row with a null ActionType or any other value is read as a message when its RefId is
      // set.
      if (!row[type].IsNull() && row[type].AsInt32() == kTaskActivity)
        ++tasks;
      else if (!row[ref].IsNull())
        call_messages.push_back(row[ref].AsInt32());
    }
    // For example, a call whose activity lists messages 7 and 9 is not going, even if both are
    // deleted; one that lists only 7 goes when 7 is among the messages.
    const bool its_one_message =
        call_messages.size() == 1 && std::any_of(messages.begin(), messages.end(), [&](const DeletedMessage& message) {
          return message.id == call_messages.front();
        });
    if (its_one_message) going.push_back({call, tasks});
  }
  return going;
}

QString CallsGoingText(const std::vector<CallGoing>& calls) {
  if (calls.empty()) return {};
  QStringList numbers;
  bool tasks = false;
  for (const CallGoing& call : calls) {
    numbers << QString::number(call.id);
    tasks = tasks || call.tasks > 0;
  }
  // The numbers are joined with commas, as in "12, 15", for both wordings.
  const QString named = numbers.join(", ");
  if (calls.size() == 1)
    return (tasks ? Text("MessageDeletion", "Help call %1 has no other message: it is deleted too, with its tasks.")
                  : Text("MessageDeletion", "Help call %1 has no other message: it is deleted too."))
        .arg(named);
  return (tasks ? Text("MessageDeletion", "Help calls %1 have no other message: they are deleted too, with their tasks.")
                : Text("MessageDeletion", "Help calls %1 have no other message: they are deleted too."))
      .arg(named);
}

}  // namespace vex::client
