// Polling of the server's event sinks. Each thread registers its own client id for its sink as its
// first step (on the worker, so the owner never waits on the server; a failing registration is
// told to the owner and ends the thread), fetches the queued events every interval in 500 ms
// steps, and hands each event to the owner on its main thread, waiting until the owner has
// handled it. A failed poll is told to the owner and polling goes on. Asked to stop, the thread
// ends at once unless a call is under way, and unregisters as its last step.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "client/shell/threads/vex_server_thread.h"
#include "platform/rpc/event_invoker.h"
#include "vexlib/events.h"

namespace vex {

class EventPollingThread : public VexServerThread {
 public:
  static constexpr std::chrono::milliseconds kStep{500};

  ~EventPollingThread() override;

  void SetInterval(std::chrono::milliseconds interval);

  // True once the server queues the sink's events for this thread.
  bool Registered() const { return registered_; }

  // One fetch of the queued events, each dispatched to the sink; answers how many came.
  int PollOnce();

 protected:
  // The derived thread starts the thread once it is made.
  EventPollingThread(lib::IVexEventImplementor& owner, MainThreadQueue* main_thread, const std::string& token,
                     std::chrono::milliseconds interval, std::string_view sink_name,
                     std::unique_ptr<rpc::EventInvokerBase> invoker);
  // The handler of the sink's events: the derived thread.
  virtual rpc::EventSink& Sink() = 0;

 private:
  void Run() override;
  void Poll();
  void Call(std::string_view operation, const std::string* token);
  std::chrono::milliseconds Interval();
  // Sleeps one step; false when the thread was asked to stop meanwhile.
  bool SleepStep();

  lib::IVexEventImplementor& owner_;
  const std::string token_;
  const std::string sink_name_;
  std::unique_ptr<rpc::EventInvokerBase> invoker_;
  std::mutex interval_lock_;
  std::chrono::milliseconds interval_;
  std::mutex channel_lock_;  // one call at a time on the thread's channel
  std::atomic<bool> registered_{false};
  std::mutex sleep_lock_;
  std::condition_variable_any sleep_;
};

// New messages in the help-desk inbox ("VexServerEvent").
class ServerEventThread final : public EventPollingThread, private contract::IVexServerEvent {
 public:
  ServerEventThread(lib::IVexServerEventImplementor& owner, MainThreadQueue* main_thread, const std::string& token,
                    std::chrono::milliseconds interval);
  ~ServerEventThread() override;

 private:
  rpc::EventSink& Sink() override { return *this; }
  void OnNewMessages(std::int32_t count) override;
  lib::IVexServerEventImplementor& owner_;
};

// Scan and audit events of the monitor service ("VexMonitorEvent").
class MonitorEventThread final : public EventPollingThread, private contract::IVexMonitorEvent {
 public:
  MonitorEventThread(lib::IVexMonitorEventImplementor& owner, MainThreadQueue* main_thread, const std::string& token,
                     std::chrono::milliseconds interval);
  ~MonitorEventThread() override;

 private:
  rpc::EventSink& Sink() override { return *this; }
  void OnMonitorEvent(std::int32_t monitor_id, const contract::TMonitorEvent* event) override;
  lib::IVexMonitorEventImplementor& owner_;
};

}  // namespace vex
