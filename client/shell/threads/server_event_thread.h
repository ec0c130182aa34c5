// Polls the server's "VexServerEvent" sink: the thread registers its own client id for the sink
// when it is made (on the owner's main thread; a failing registration raises to the creator),
// fetches the queued events every interval, and hands each new-messages event to the owner on
// its main thread, waiting until the owner has handled it. The owner frees the thread, which
// stops at its next 500 ms step and unregisters.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "client/shell/threads/vex_server_thread.h"
#include "vexlib/events.h"

namespace vex {

class ServerEventThread final : public VexServerThread, private contract::IVexServerEvent {
 public:
  static constexpr std::chrono::milliseconds kStep{500};

  ServerEventThread(lib::IVexServerEventImplementor& owner, MainThreadQueue* main_thread, const std::string& token,
                    std::chrono::milliseconds interval);
  ~ServerEventThread() override;

  void SetInterval(std::chrono::milliseconds interval);

  // One fetch of the queued events, each dispatched to the owner; answers how many came.
  int PollOnce();

 private:
  void Run() override;
  void OnNewMessages(std::int32_t count) override;
  void Call(std::string_view operation, const std::string& event_types, const std::string* token);
  std::chrono::milliseconds Interval();

  lib::IVexServerEventImplementor& owner_;
  std::mutex interval_lock_;
  std::chrono::milliseconds interval_;
  std::mutex channel_lock_;  // one call at a time on the thread's channel
};

}  // namespace vex
