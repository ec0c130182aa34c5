// The system settings an administrator reads and writes, and the searchable columns of a table.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class SettingsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode GetSystemSettings(const std::string& aAuthenticationCode,
                                          std::unique_ptr<contract::TSystemSettings>& aSystemSettings) override;
  contract::TResultCode SetSystemSettings(const std::string& aAuthenticationCode,
                                          const contract::TSystemSettings* aSystemSettings) override;
};

}  // namespace vex::service
