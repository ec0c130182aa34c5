/*
 * Polls the server's VexServerEvent sink on a worker. The constructor gives the thread a random
 * client id and registers it on the creating thread, before Start. Run then wakes every kStep and,
 * once Interval has passed, calls PollOnce. PollOnce fetches the queued events as one
 * length-prefixed blob and dispatches each one to OnNewMessages, which waits on the owner's main
 * thread. channel_lock_ keeps polls and the unregistering call from building the shared message at
 * once.
 */
#include "client/shell/threads/server_event_thread.h"

#include <random>

#include "platform/rpc/complex_type.h"
#include "platform/rpc/errors.h"
#include "vex/lib/client_id_text.h"
#include "vexlib/service.h"

namespace vex {
namespace {

constexpr std::string_view kSink = contract::TVexServerEvent_Writer::kSinkName;

rpc::ClientId NewClientId() {
  std::random_device random;
  rpc::ClientId id;
  // random() yields an unsigned int, and only its low byte is kept for each byte of the id.
  for (auto& byte : id) byte = static_cast<std::uint8_t>(random());
  return id;
}

std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& data, std::size_t at) {
  std::uint32_t value = 0;
  // Byte i is shifted by 8*i, so bytes 01 02 00 00 read as 0x0201 = 513; the caller checks that
  // four bytes remain.
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{data[at + i]} << (8 * i);
  return value;
}

}  // namespace

ServerEventThread::ServerEventThread(lib::IVexServerEventImplementor& owner, MainThreadQueue* main_thread,
                                     const std::string& token, std::chrono::milliseconds interval)
    : VexServerThread(owner, main_thread), owner_(owner), interval_(interval) {
  // Each thread is its own event client: the server queues each event per client id.
  Message().SetClient(NewClientId());
  Call("RegisterClient", std::string(kSink), &token);
  Start();
}

ServerEventThread::~ServerEventThread() {
  // The thread is stopped first, so no poll is under way while the unregistering call is built.
  TerminateAndWait();
  try {
    Call("UnregisterClient", std::string(kSink), nullptr);
  } catch (...) {
    // The server may be gone at shutdown; its registration then expires there.
  }
}

void ServerEventThread::SetInterval(std::chrono::milliseconds interval) {
  std::lock_guard guard(interval_lock_);
  interval_ = interval;
}

std::chrono::milliseconds ServerEventThread::Interval() {
  std::lock_guard guard(interval_lock_);
  return interval_;
}

void ServerEventThread::Call(std::string_view operation, const std::string& event_types, const std::string* token) {
  std::lock_guard guard(channel_lock_);
  rpc::ValueWriter& values = Message().Initialize(rpc::MessageKind::Request, contract::kServiceName, operation);
  values.WriteString("ClientID", lib::ClientIdText(Message().Client()));
  values.WriteString("EventTypes", event_types);
  if (token != nullptr) values.WriteString("aAuthenticationCode", *token);
  Message().Read(Channel().Dispatch(Message().Finish()));
}

int ServerEventThread::PollOnce() {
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
  // A zero or negative count, or no data, dispatches nothing and leaves the blob unread.
  if (count <= 0 || !data) return 0;
  contract::TVexServerEvent_Invoker invoker;
  int dispatched = 0;
  // Each event: a 4-byte little-endian length, then the event message.
  for (std::size_t at = 0; at + 4 <= data->data.size();) {
    const std::uint32_t length = LittleEndian32(data->data, at);
    // The check is against the bytes left after the prefix, so a length past the end raises rather
    // than reading beyond the buffer. Fewer than four trailing bytes end the loop unread.
    if (length > data->data.size() - at - 4) throw rpc::Error("The events answer is cut short");
    rpc::BinaryMessage event(Message().Registry());
    event.Read(rpc::ByteView(data->data.data() + at + 4, length));
    // Only events that the invoker dispatches are counted.
    if (invoker.Invoke(event, *this)) ++dispatched;
    at += 4 + length;
  }
  return dispatched;
}

void ServerEventThread::OnNewMessages(std::int32_t count) {
  Synchronize([&] { owner_.NewMessages(count); });
}

void ServerEventThread::Run() {
  // With a 10 s interval, the check after the first 500 ms sleep sees 10.5 s elapsed and polls.
  // Later polls come at the first step at least 10 s after the last one.
  auto last_poll = std::chrono::steady_clock::now() - Interval();  // the first step polls
  try {
    while (!Terminated()) {
      std::this_thread::sleep_for(kStep);
      if (Terminated()) break;
      const auto now = std::chrono::steady_clock::now();
      if (now - last_poll < Interval()) continue;
      last_poll = now;
      try {
        PollOnce();
      } catch (const MainThreadClosed&) {
        throw;
      } catch (const std::exception& error) {
        // A failed poll is told and polling goes on at the next interval.
        Synchronize([&] { owner_.EventError(error); });
      }
    }
  } catch (const MainThreadClosed&) {
    // The owner's main thread is gone: nothing is left to tell.
  }
}

}  // namespace vex
