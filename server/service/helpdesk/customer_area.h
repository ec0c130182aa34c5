// Customers as the help-call window meets them: their details, their calls and machines, and a
// customer made on the fly from a call's customer fields.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class CustomerArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;

  Binary GetCustomerDetails(const std::string& aAuthenticationCode, std::int32_t aCustomerId,
                            const std::string& aCustomerType, Code& aResultCode) override;
  Binary GetCustomerActivity(const std::string& aAuthenticationCode, std::int32_t aCustomerId,
                             const std::string& aCustomerType, Code& aResultCode) override;
  std::int32_t QuickCreateCustomer(const std::string& aAuthenticationCode, const contract::TCustomer* aCustomer,
                                   Code& aResultCode) override;
};

}  // namespace vex::service
