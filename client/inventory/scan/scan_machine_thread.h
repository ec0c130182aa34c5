// Audits one machine of a scan with an audit thread and posts the result: the audit when the
// machine was audited in full, else what the audit found of it. A stopped scan posts nothing.
#pragma once

#include <cstdint>
#include <string>

#include "client/shell/threads/vex_server_thread.h"
#include "vex/lib/scan_records.h"
#include "vexlib/types.h"

namespace vex {

class AuditHelper;

class ScanMachineThread final : public VexServerThread {
 public:
  // Counted by the pool, started, and freed when it ends.
  static void Start(AuditHelper& pool, const lib::Network& network, std::uint8_t options,
                    const std::string& machine_name);

 private:
  ScanMachineThread(AuditHelper& pool, const lib::Network& network, std::uint8_t options,
                    const std::string& machine_name);
  void Run() override;
  void AuditMachine();
  // Posts with the operation given; true when the server accepted it.
  bool Post(contract::TResultCode (contract::IVexService::*post)(const std::string&, const contract::TMachineAudit*,
                                                                   contract::TMachineExistsResult&),
            const contract::TMachineAudit& audit, bool& is_new);
  void Event(contract::TMonitorEventId id);

  AuditHelper& pool_;
  const lib::Network network_;
  const std::uint8_t options_;
  const std::string machine_name_;
};

}  // namespace vex
