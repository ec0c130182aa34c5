// The counters of the client's start page, for the modules the caller holds.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class StartPageArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  contract::TResultCode GetVEXToday(const std::string& aAuthenticationCode,
                                    std::unique_ptr<contract::TVEXToday>& AVEXToday) override;
};

}  // namespace vex::service
