/*
 * Runs worker threads that register with the server as event clients, poll it for queued events at
 * an interval, and hand each event to its owner on the main thread. EventPollingThread does the
 * register, poll and unregister cycle under its own random client id. ServerEventThread and
 * MonitorEventThread choose the sink and invoker and start the thread. Call and PollOnce share the
 * message and channel under channel_lock_. Poll failures go to the owner's EventError.
 */
#include "client/shell/threads/event_threads.h"

#include <random>

#include "platform/rpc/complex_type.h"
#include "platform/rpc/errors.h"
#include "vex/lib/client_id_text.h"
#include "vexlib/service.h"

namespace vex {
namespace {

// Fills every byte of the id from random_device, so each call gives a new id.
rpc::ClientId NewClientId() {
  std::random_device random;
  rpc::ClientId id;
  for (auto& byte : id) byte = static_cast<std::uint8_t>(random());
  return id;
}

// Reads 4 bytes at `at`, low byte first: 05 00 00 00 gives 5. The caller checks that at+4 fits.
std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& data, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{data[at + i]} << (8 * i);
  return value;
}

}  // namespace

EventPollingThread::EventPollingThread(lib::IVexEventImplementor& owner, MainThreadQueue* main_thread,
                                       const std::string& token, std::chrono::milliseconds interval,
                                       std::string_view sink_name, std::unique_ptr<rpc::EventInvokerBase> invoker)
    : VexServerThread(owner, main_thread),
      owner_(owner),
      token_(token),
      sink_name_(sink_name),
      invoker_(std::move(invoker)),
      interval_(interval) {
  // Each thread is its own event client: the server queues each event per client id.
  Message().SetClient(NewClientId());
}

EventPollingThread::~EventPollingThread() { TerminateAndWait(); }

void EventPollingThread::SetInterval(std::chrono::milliseconds interval) {
  std::lock_guard guard(interval_lock_);
  interval_ = interval;
}

std::chrono::milliseconds EventPollingThread::Interval() {
  std::lock_guard guard(interval_lock_);
  return interval_;
}

// A null token leaves out the authentication code, which is how UnregisterClient is called. The
// answer is read but not inspected.
void EventPollingThread::Call(std::string_view operation, const std::string* token) {
  std::lock_guard guard(channel_lock_);
  rpc::ValueWriter& values = Message().Initialize(rpc::MessageKind::Request, contract::kServiceName, operation);
  values.WriteString("ClientID", lib::ClientIdText(Message().Client()));
  values.WriteString("EventTypes", sink_name_);
  if (token != nullptr) values.WriteString("aAuthenticationCode", *token);
  Message().Read(Channel().Dispatch(Message().Finish()));
}

int EventPollingThread::PollOnce() {
  std::unique_ptr<rpc::Binary> data;
  std::int32_t count = 0;
  {
    std::lock_guard guard(channel_lock_);
    rpc::BinaryMessage& message = Message();
    message.Initialize(rpc::MessageKind::Request, contract::kServiceName, "GetEventsData")
        .WriteString("ClientID", lib::ClientIdText(message.Client()));
    rpc::ValueReader& answer = message.Read(Channel().Dispatch(message.Finish()));
    count = answer.ReadInteger("Result");
    data = answer.ReadBinary("EventsData");
  }
  // No binary, or a count of zero or less, ends the poll with nothing dispatched.
  if (count <= 0 || !data) return 0;
  int dispatched = 0;
  // Each event: a 4-byte little-endian length, then the event message.
  for (std::size_t at = 0; at + 4 <= data->data.size();) {
    const std::uint32_t length = LittleEndian32(data->data, at);
    // Subtracting from the size avoids overflow in at+4+length. With 10 bytes at 0, a length of 7
    // is refused, since 10-0-4 is 6.
    if (length > data->data.size() - at - 4) throw rpc::Error("The events answer is cut short");
    rpc::BinaryMessage event(Message().Registry());
    event.Read(rpc::ByteView(data->data.data() + at + 4, length));
    // Only events that the invoker reports as handled are counted.
    if (invoker_->Invoke(event, Sink())) ++dispatched;
    at += 4 + length;
  }
  return dispatched;
}

bool EventPollingThread::SleepStep() {
  std::unique_lock guard(sleep_lock_);
  // The predicate never holds, so the wait ends after kStep or on a stop request; the caller
  // checks the interval itself.
  sleep_.wait_for(guard, StopToken(), kStep, [] { return false; });  // a stop request wakes it
  return !Terminated();
}

void EventPollingThread::Poll() {
  // MainThreadClosed passes up so that Run stops; any other failure is reported to the owner, and
  // polling goes on.
  try {
    PollOnce();
  } catch (const MainThreadClosed&) {
    throw;
  } catch (const std::exception& error) {
    Synchronize([&] { owner_.EventError(error); });
  }
}

void EventPollingThread::Run() {
  try {
    try {
      Call("RegisterClient", &token_);
      registered_ = true;
    } catch (const MainThreadClosed&) {
      throw;
    } catch (const std::exception& error) {
      Synchronize([&] { owner_.EventError(error); });
      // A failed registration ends the thread without polling and without unregistering.
      return;
    }
    auto last_poll = std::chrono::steady_clock::now() - Interval();  // the first step polls
    while (SleepStep()) {
      const auto now = std::chrono::steady_clock::now();
      // Sleeping in short steps lets a stop be seen promptly, and a changed interval takes effect
      // at the next step.
      if (now - last_poll < Interval()) continue;
      last_poll = now;
      Poll();
    }
  } catch (const MainThreadClosed&) {
    // The owner's main thread is gone: nothing is left to tell.
  }
  try {
    // Reached after a stop or a closed main thread, but not after a failed registration.
    Call("UnregisterClient", nullptr);
  } catch (...) {
    // The server may be gone at shutdown; its registration then expires there.
  }
}

ServerEventThread::ServerEventThread(lib::IVexServerEventImplementor& owner, MainThreadQueue* main_thread,
                                     const std::string& token, std::chrono::milliseconds interval)
    : EventPollingThread(owner, main_thread, token, interval, contract::TVexServerEvent_Writer::kSinkName,
                         std::make_unique<contract::TVexServerEvent_Invoker>()),
      owner_(owner) {
  // Started in the most derived constructor, once owner_ is set.
  Start();
}

// Stops the thread before owner_ and the base go away.
ServerEventThread::~ServerEventThread() { TerminateAndWait(); }

void ServerEventThread::OnNewMessages(std::int32_t count) {
  // The worker waits while the main thread runs the owner's handler, so count stays valid.
  Synchronize([&] { owner_.NewMessages(count); });
}

MonitorEventThread::MonitorEventThread(lib::IVexMonitorEventImplementor& owner, MainThreadQueue* main_thread,
                                       const std::string& token, std::chrono::milliseconds interval)
    : EventPollingThread(owner, main_thread, token, interval, contract::TVexMonitorEvent_Writer::kSinkName,
                         std::make_unique<contract::TVexMonitorEvent_Invoker>()),
      owner_(owner) {
  Start();
}

MonitorEventThread::~MonitorEventThread() { TerminateAndWait(); }

void MonitorEventThread::OnMonitorEvent(std::int32_t monitor_id, const contract::TMonitorEvent* event) {
  // The invoker frees the event after this call; the owner reads it while the worker waits.
  if (event != nullptr) Synchronize([&] { owner_.MonitorEventReceived(monitor_id, *event); });
}

}  // namespace vex
