// The two pools of a scan: the audit pool runs the machine-scan threads (at most the network's
// thread setting), the ping pool the ping threads of an address sweep (at most 50, each pinging a
// block of addresses over one socket). Both answer their threads' calls for the scan thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/inventory/scan/thread_manager.h"
#include "vex/lib/scan_records.h"
#include "vex/lib/thread_owners.h"
#include "vex/sysinfo/ping.h"

namespace vex {

class ScanThread;

class AuditHelper final : public VexThreadManager, public lib::IVexAuditImplementor {
 public:
  AuditHelper(ScanThread& scan, int limit) : VexThreadManager(limit), scan_(scan) {}
  ~AuditHelper() override { TerminateAll(); }

  void StartMachineAudit(const lib::Network& network, std::uint8_t options, const std::string& machine_name);
  ScanThread& Scan() const { return scan_; }

  std::string GetServerURL() override;
  void ThreadFinished(VexServerThread& thread) override { VexThreadManager::ThreadFinished(thread); }
  const contract::TCustomUser* GetUser() override;
  void LogEvent(const contract::TMonitorEvent& event) override;

 private:
  ScanThread& scan_;
};

class PingHelper final : public VexThreadManager, public lib::IPingImplementor {
 public:
  static constexpr int kLimit = 50;
  explicit PingHelper(ScanThread& scan) : VexThreadManager(kLimit), scan_(scan) {}
  ~PingHelper() override { TerminateAll(); }

  void Ping(std::vector<sysinfo::Ipv4Address> addresses);

  std::string GetServerURL() override;
  void ThreadFinished(VexServerThread& thread) override { VexThreadManager::ThreadFinished(thread); }
  void HostReachable(const std::string& host) override;

 private:
  ScanThread& scan_;
};

}  // namespace vex
