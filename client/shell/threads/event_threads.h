// Polling of the server's event sinks. Each thread registers its own client id for its sink when
// it is made (on the owner's main thread; a failing registration raises to the creator), fetches
// the queued events every interval in 500 ms steps, and hands each event to the owner on its main
// thread, waiting until the owner has handled it. A failed poll is told to the owner and polling
// goes on. The owner frees the thread, which stops at its next step and unregisters.
#pragma once

#include <chrono>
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
  void Call(std::string_view operation, const std::string* token);
  std::chrono::milliseconds Interval();

  lib::IVexEventImplementor& owner_;
  const std::string sink_name_;
  std::unique_ptr<rpc::EventInvokerBase> invoker_;
  std::mutex interval_lock_;
  std::chrono::milliseconds interval_;
  std::mutex channel_lock_;  // one call at a time on the thread's channel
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
