// The scan engine: a scan thread finds the machines of a network (browse a domain or workgroup,
// or sweep an address range), audits each in a machine-scan thread of its audit pool and posts
// the results; or audits a given list of machine names; or posts one audit read from a snapshot
// file. Every call into the owner runs on the owner's main thread, and the scan waits for it.
//
// A scan thread frees itself when it ends: its creator may use the pointer it got (to Terminate
// the scan) until the owner's ThreadFinished has run for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/inventory/audit/audit_thread.h"
#include "client/inventory/scan/scan_pools.h"
#include "client/shell/threads/vex_server_thread.h"
#include "vex/lib/scan_records.h"
#include "vexlib/types.h"

namespace vex {

// Where a scan reads its machines.
struct ScanSource {
  AuditSource audit;
  // The remote names ("\\NAME") of the machines of the domain or workgroup of that name; none
  // where no browsing service answers.
  std::function<std::vector<std::string>(const std::string& remote_name)> browse = {};
};

class ScanThread final : public SynchronizedVexServerThread {
 public:
  // Scans the network (mode 0) with the scan option bits of the audit thread.
  static ScanThread* StartForNetwork(lib::IVexScanImplementor& owner, const lib::Network& network,
                                     std::uint8_t options, ScanSource source, MainThreadQueue* main_thread);
  // Audits the comma-separated machine names of the network (mode 1), with every option.
  static ScanThread* StartForMachines(lib::IVexScanImplementor& owner, const lib::Network& network,
                                      const std::string& machine_names, ScanSource source,
                                      MainThreadQueue* main_thread);
  // Posts a copy of an audit read from a snapshot file (mode 2).
  static ScanThread* StartForSnapshot(lib::IVexScanImplementor& owner, const contract::TMachineAudit& audit,
                                      ScanSource source, MainThreadQueue* main_thread);

  // From the pools' threads: counter events raise the counters, the others go to the owner.
  void HandleEvent(const contract::TMonitorEvent& event);
  // On the main thread.
  const contract::TCustomUser* OwnerUser() { return owner_.GetUser(); }
  const lib::Network& Network() const { return network_; }
  std::uint8_t Options() const { return options_; }
  const AuditSource& Source() const { return source_.audit; }
  MainThreadQueue* MainThread() const { return main_thread_; }
  // From a ping thread: an address that answered.
  void HostReachable(const std::string& host);
  // Raises the owner's events 8 and 10 for a post's result code; true when it was accepted.
  bool PostAccepted(contract::TResultCode code, const std::string& machine_name);
  // The session token of the owner's user, asked on the main thread.
  std::string AuthenticationCode();

 private:
  enum class Mode { Network, Machines, Snapshot };
  ScanThread(lib::IVexScanImplementor& owner, const lib::Network& network, std::uint8_t options, Mode mode,
             ScanSource source, MainThreadQueue* main_thread);

  void Run() override;
  void Cleanup() override;
  void DoScan();
  void FetchLists(bool networked);
  void BrowseNetwork();
  void PingSweep();
  void AuditMachineList(const std::vector<std::string>& names);
  void PostSnapshot();
  // Drops the names that `find` finds among the snapshot or manual machines, with events 17 and 16.
  using FindIn = std::function<std::vector<std::string>::iterator(std::vector<std::string>&, const std::string&)>;
  void DropSnapshotAndManual(std::vector<std::string>& names, const FindIn& find);
  bool UpdateProgress();
  void LogEvent(const contract::TMonitorEvent& event);
  void MachineEvent(contract::TMonitorEventId id, const std::string& machine);
  void ErrorEvent(contract::TMonitorEventId id, const std::string& message);
  // Waits, in steps, while the pool is busy; a stop terminates the pool's threads first.
  void Drain(VexThreadManager& pool);

  lib::IVexScanImplementor& owner_;
  const lib::Network network_;
  const std::uint8_t options_;
  const Mode mode_;
  ScanSource source_;
  MainThreadQueue* main_thread_;
  std::shared_ptr<contract::TMachineAudit> snapshot_;
  std::unique_ptr<AuditHelper> audit_pool_;
  std::unique_ptr<PingHelper> ping_pool_;

  std::vector<std::string> networked_, manual_, snapshots_;
  std::mutex found_lock_;  // this scan's own; not held while the found hosts are audited
  std::vector<std::string> found_hosts_;
  std::atomic<int> total_{0}, new_{0}, scanned_{0}, audited_{0};
};

}  // namespace vex
