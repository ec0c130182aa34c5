/*
 * Drives the generated event writers and invokers end to end. RecordingRepository captures what a
 * writer stores, and MonitorEventMessage produces one stored monitor event. The tests read
 * messages back and hand them to an invoker with MonitorLog as the target. They check the stored
 * sender and settings, delivery as the derived class, a handler that throws, a target without the
 * sink interface, and an event name with no handler.
 */
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

// Holds the arguments of one StoreEvent call, with sessions held as an owned string.
struct StoredEvent {
  rpc::ClientId sender;
  rpc::Bytes message;
  bool exclude_sender;
  bool exclude_list;
  std::string sessions;
};

class RecordingRepository final : public rpc::EventRepository {
 public:
  void StoreEvent(const rpc::ClientId& sender, rpc::Bytes message, bool exclude_sender, bool exclude_list,
                  std::string_view sessions) override {
    // The string_view is copied into std::string because the view is only guaranteed for the
    // duration of the call.
    stored.push_back({sender, std::move(message), exclude_sender, exclude_list, std::string(sessions)});
  }
  std::vector<StoredEvent> stored;
};

class MonitorLog final : public IVexMonitorEvent {
 public:
  // Records what the invoker delivered. event_class is "none" for a null event. code is set only
  // when the event's dynamic class is TMonitorAuditWMIError, so delivery as a base class leaves it
  // at 0.
  void OnMonitorEvent(std::int32_t monitor, const TMonitorEvent* event) override {
    this->monitor = monitor;
    event_class = event ? std::string(event->Type().name) : "none";
    if (const auto* wmi = dynamic_cast<const TMonitorAuditWMIError*>(event)) code = wmi->WMIErrorCode;
    // The values are recorded before the throw, so a test can see the handler was reached.
    if (raise) throw std::runtime_error("handler failed");
  }
  std::int32_t monitor = 0;
  std::string event_class;
  std::int32_t code = 0;
  bool raise = false;
};

// Writes one TMonitorAuditWMIError event (monitor 12, code -5) through the writer the registry
// creates for the sink GUID, and returns the bytes stored. at(0) throws if the writer stored
// nothing.
rpc::Bytes MonitorEventMessage(RecordingRepository& repository) {
  rpc::BinaryMessage message(Registry());
  auto writer = Registry().CreateEventWriter(TVexMonitorEvent_Writer::kSinkGuid, repository, message);
  TMonitorAuditWMIError event;
  event.EventId = TMonitorEventId::mevAuditWMIConnectError;
  event.WMIErrorCode = -5;
  // The static_cast depends on the registry having created a TVexMonitorEvent_Writer for that
  // GUID.
  static_cast<TVexMonitorEvent_Writer&>(*writer).OnMonitorEvent(rpc::ClientId{7}, 12, &event);
  return repository.stored.at(0).message;
}

TEST(Events, WriterStoresTheEventWithItsSenderAndSettingsAsMade) {
  RecordingRepository repository;
  rpc::BinaryMessage message(Registry());
  TVexServerEvent_Writer writer(repository, message);
  // The expected "a,b" shows that the duplicate "b" is dropped and the names come out sorted and
  // joined by commas.
  writer.SessionList().insert({"b", "a", "b"});
  writer.OnNewMessages(rpc::ClientId{1, 2}, 3);
  ASSERT_EQ(repository.stored.size(), 1u);
  const StoredEvent& event = repository.stored[0];
  EXPECT_EQ(event.sender, (rpc::ClientId{1, 2}));
  // Nothing in the test sets these two flags, so they show the values the writer uses on its own.
  EXPECT_TRUE(event.exclude_sender);
  EXPECT_FALSE(event.exclude_list);
  EXPECT_EQ(event.sessions, "a,b");
  rpc::BinaryMessage read(Registry());
  // The stored bytes parse back as an event message carrying the count that was sent under its
  // parameter name.
  EXPECT_EQ(read.Read(event.message).ReadInteger("aNewMessageCount"), 3);
  EXPECT_EQ(read.Kind(), rpc::MessageKind::Event);
  EXPECT_EQ(read.InterfaceName(), "VexServerEvent");
  EXPECT_EQ(read.MessageName(), "OnNewMessages");
}

TEST(Events, MonitorEventReachesTheHandlerAsItsDerivedClass) {
  RecordingRepository repository;
  rpc::BinaryMessage message(Registry());
  message.Read(MonitorEventMessage(repository));
  // The invoker is chosen by the interface name of the message just read.
  const auto invoker = Registry().CreateEventInvoker(message.InterfaceName());
  ASSERT_NE(invoker, nullptr);
  MonitorLog log;
  EXPECT_TRUE(invoker->Invoke(message, log));
  EXPECT_EQ(log.monitor, 12);
  // The event was written as a TMonitorAuditWMIError, so arriving under that class with code -5
  // shows that the derived class and its own field survived the trip.
  EXPECT_EQ(log.event_class, "TMonitorAuditWMIError");
  EXPECT_EQ(log.code, -5);
}

TEST(Events, EventIsFreedWhenTheHandlerRaises) {
  RecordingRepository repository;
  rpc::BinaryMessage message(Registry());
  message.Read(MonitorEventMessage(repository));
  MonitorLog log;
  log.raise = true;
  TVexMonitorEvent_Invoker invoker;
  EXPECT_THROW(invoker.Invoke(message, log), std::runtime_error);  // the sanitizer build checks the event is freed
}

TEST(Events, TargetWithoutTheSinkInterfaceRaises) {
  RecordingRepository repository;
  rpc::BinaryMessage message(Registry());
  message.Read(MonitorEventMessage(repository));
  // This sink does not implement IVexMonitorEvent, and the invoker refuses it with rpc::Error.
  struct NotAMonitor : rpc::EventSink {
  } target;
  TVexMonitorEvent_Invoker invoker;
  EXPECT_THROW(invoker.Invoke(message, target), rpc::Error);
}

TEST(Events, EventWithoutHandlerIsPassedOver) {
  rpc::BinaryMessage event(Registry());
  // The event name has no handler on this sink, and Invoke reports that by returning false instead
  // of throwing.
  event.Initialize(rpc::MessageKind::Event, "VexServerEvent", "OnSomethingElse");
  rpc::BinaryMessage message(Registry());
  message.Read(event.Finish());
  MonitorLog log;
  TVexServerEvent_Invoker invoker;
  EXPECT_FALSE(invoker.Invoke(message, log));
}

}  // namespace
}  // namespace vex::contract
