// The one base every service area shares: the way to the call's state. Each area derives
// `public virtual contract::VexServiceBase` for the operations it overrides and
// `protected virtual ServiceState`; TVexService owns the state and answers Context().
#pragma once

#include "server/service/core/service_context.h"

namespace vex::service {

class ServiceState {
 public:
  virtual ~ServiceState() = default;

 protected:
  virtual ServiceContext& Context() = 0;
};

}  // namespace vex::service
