// The first-run set-up: the database, then the first administrator. Neither operation takes a
// session token, so both answer only while the system is not set up, and only to a caller in
// this process or on this machine.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class FirstRunArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode InitializeDatabaseSettings(const std::string& aDBType, const std::string& aServer,
                                                   const std::string& aCatalog, const std::string& aUserId,
                                                   const std::string& aPassword) override;
  contract::TResultCode InitializeAdminUser(const std::string& aUserName, const std::string& APassword,
                                            const std::string& AEmail) override;
};

}  // namespace vex::service
