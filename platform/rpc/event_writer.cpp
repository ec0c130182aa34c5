/*
 * Builds one event message through the shared BinaryMessage and hands the finished bytes to the
 * repository with the delivery options. BeginEvent must come before Store.
 */
#include "platform/rpc/event_writer.h"

namespace vex::rpc {

EventWriterBase::EventWriterBase(EventRepository& repository, const BinaryMessage& message)
    : repository_(repository), message_(message) {}

ValueWriter& EventWriterBase::BeginEvent(std::string_view sink_name, std::string_view event_name) {
  return message_.Initialize(MessageKind::Event, sink_name, event_name);
}

void EventWriterBase::Store(const ClientId& sender) {
  std::string list;
  // The set is already sorted and unique, so {"b", "a"} joins to "a,b"; an empty set gives an
  // empty list.
  for (const std::string& session : sessions_) {
    if (!list.empty()) list += ',';
    list += session;
  }
  repository_.StoreEvent(sender, message_.Finish(), exclude_sender_, exclude_list_, list);
}

}  // namespace vex::rpc
