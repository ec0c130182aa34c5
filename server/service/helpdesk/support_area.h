// What the web portal asks without a session: opening a support request, adding to it and
// reading its history (guarded by the customer's address).
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class SupportArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  Code NewSupportRequest(const contract::TSupportRequestNew* aSupportRequest, std::int32_t& aCallNumber) override;
  Code NewSupportActivity(const contract::TSupportRequestActivity* aSupportActivity) override;
  Binary GetSupportHistory(std::int32_t aCallNumber, const std::string& aUserEmail, Code& aResultCode) override;
};

}  // namespace vex::service
