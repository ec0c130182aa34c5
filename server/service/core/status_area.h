// What a client asks before it logs on: whether the server can work, its time and version,
// the public system information, and a test of its working folder.
#pragma once

#include "server/service/core/service_state.h"
#include "vex/settings/settings.h"
#include "vexlib/server.h"

namespace vex::service {

class StatusArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TServerStatus ServerStatus() override;
  double GetServerTime() override;
  std::string ServerVersion() override;
  std::unique_ptr<contract::TVexDiagnosis> Diagnose() override;
  std::unique_ptr<contract::TSystemInfos> GetSystemInfo() override;
};

// The TSystemInfos elements from their settings.
void ReadSystemInfos(const SettingsFile& settings, contract::TSystemInfos& infos);

}  // namespace vex::service
