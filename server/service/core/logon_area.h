// Logon: proves a user name and password and hands out the session token.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class LogonArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode Logon(contract::TSessionType aSessionType, const std::string& aUserName,
                              const std::string& aPassword, std::int32_t aTimeOffset,
                              std::unique_ptr<contract::TUser>& aUser) override;
};

}  // namespace vex::service
