// Machine audits arriving from the network scan, the agent's snapshots and the monitor: whether a
// machine is known, a scan's sighting of it, and a full audit stored or compared.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class AuditPostingArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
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
};

}  // namespace vex::service
