// The scan window's side of a scan test, and the threads a scan leaves.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "client/inventory/scan/scan_thread.h"
#include "client/shell/threads/kept_threads.h"

namespace vex::scan_testing {

// The scan window's side: lists, counters and events, all on the test's main thread.
class ScanOwner final : public lib::IVexScanImplementor {
 public:
  explicit ScanOwner(std::string server, std::string token = "token") : server_(std::move(server)) {
    user_.AuthenticationCode = std::move(token);
  }

  std::string GetServerURL() override { return server_; }
  void ThreadFinished(VexServerThread&) override { finished_ = true; }
  const contract::TCustomUser* GetUser() override { return &user_; }
  void LogEvent(const contract::TMonitorEvent& event) override {
    const auto* audit_event = dynamic_cast<const contract::TMonitorAuditEvent*>(&event);
    events.emplace_back(event.EventId, audit_event ? audit_event->MachineName : std::string());
  }
  void GetNetworkedMachines(int, std::vector<std::string>& machines) override { machines = networked; }
  void GetManualMachines(int, std::vector<std::string>& machines) override { machines = manual; }
  void GetSnapshotMachines(int, std::vector<std::string>& machines) override { machines = snapshots; }
  void UpdateProgress(int total, int new_machines, int scanned, int audited) override {
    progress = {total, new_machines, scanned, audited};
  }

  // Runs the main thread's calls until the scan has finished; false when it took longer.
  bool RunUntilFinished(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!finished_ && std::chrono::steady_clock::now() < deadline) queue.Drain(std::chrono::milliseconds(10));
    return finished_;
  }
  int Count(contract::TMonitorEventId id) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == id; }));
  }

  MainThreadQueue queue;
  std::vector<std::string> networked, manual, snapshots;
  std::vector<std::pair<contract::TMonitorEventId, std::string>> events;
  std::array<int, 4> progress{};

 private:
  std::string server_;
  contract::TCustomUser user_;
  bool finished_ = false;
};

// The process's threads but those of Qt's own pool, which a window's message box may start, and
// those kept for the main thread's server calls, which stay by design.
inline int ThreadCount() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    count += name != "Thread (pooled)" && name != kKeptThreadName;
  }
  return count;
}

// Self-freeing threads end just after telling their pool; give them that moment.
inline bool BackTo(int threads) {
  for (int i = 0; i < 100 && ThreadCount() > threads; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ThreadCount() == threads;
}

}  // namespace vex::scan_testing
