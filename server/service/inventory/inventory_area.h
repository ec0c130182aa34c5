// The inventory's own operations: machine audits arriving from the network scan, the agent's
// snapshots and the monitor (audit_posting_area.cpp), and the handling of the alerts they raise
// (alert_handling_area.cpp), and the names a network scan audits (network_audit_area.cpp).
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class InventoryArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode MachineExists(const std::string& aAuthenticationCode,
                                      std::shared_ptr<contract::TMachineAudit>& AMachineAudit,
                                      contract::TMachineExistsResult& ASearchResult) override;
  contract::TResultCode PostScanResults(const std::string& aAuthenticationCode,
                                        const contract::TMachineAudit* AMachineAudit,
                                        contract::TMachineExistsResult& AMachineExists) override;
  contract::TResultCode PostAuditResults(const std::string& aAuthenticationCode,
                                         const contract::TMachineAudit* AMachineAudit,
                                         contract::TMachineExistsResult& AMachineExists) override;

  std::string GetNetworkMachinesToAudit(const std::string& aAuthenticationCode, std::int32_t aNetworkId,
                                        bool aIncludeNetworked, bool aIncludeSnapshots, bool aIncludeManual,
                                        contract::TResultCode& aResultCode) override;

  contract::TResultCode HandleAlert(const std::string& aAuthenticationCode, std::int32_t aId,
                                    contract::TAlertAction AAction) override;
  contract::TResultCode AutoHandleAlerts(const std::string& aAuthenticationCode, const contract::TIds* aAlertIds) override;
};

}  // namespace vex::service
