// Each user's own profile: his contact row and options, read and changed by himself only.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// The profile operations of the service contract; both bases are virtual, so a class that derives
// from several such areas holds one contract base and one ServiceState.
class ProfileArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  std::unique_ptr<rpc::Binary> GetProfileDA(const std::string& aAuthenticationCode,
                                            contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetProfileOptionsDA(const std::string& aAuthenticationCode,
                                                   contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetProfileEx(const std::string& aAuthenticationCode,
                                            contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> UpdateProfileEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                               contract::TResultCode& aResultCode) override;

 private:
  // Checks the token once and answers the named datasets, in the order given, in one binary; a
  // refused caller still gets them, without rows, and the refusal in result.
  std::unique_ptr<rpc::Binary> ProfileDatasets(const std::string& token, std::initializer_list<std::string_view> names,
                                               contract::TResultCode& result);
};

}  // namespace vex::service
