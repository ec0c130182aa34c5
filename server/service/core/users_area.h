// Administration of users and groups, and each user's own password.
#pragma once

#include "server/service/core/login_mailer.h"
#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Virtual bases let this area share one ServiceState and one LoginMailer subobject with any other
// class combined with it that derives from them virtually as well.
class UsersArea : public virtual contract::VexServiceBase,
                  protected virtual ServiceState,
                  protected virtual LoginMailer {
 public:
  // Besides the result code, the call reports through aSendPassword and aId, both passed by
  // reference for the caller to read afterwards.
  contract::TResultCode CreateUser(const std::string& aAuthenticationCode, const contract::TUser* aUser,
                                   bool& aSendPassword, std::int32_t& aId) override;
  contract::TResultCode ResetPassword(const std::string& aAuthenticationCode, std::int32_t aUserId) override;
  contract::TResultCode UpdateProfilePassword(const std::string& aAuthenticationCode, const std::string& AOldPassword,
                                              const std::string& ANewPassword) override;
  contract::TResultCode SetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                      const contract::TUserAccess* aUserAccess) override;
  contract::TResultCode GetUserAccess(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                      std::unique_ptr<contract::TUserAccess>& aUserAccess) override;
  contract::TResultCode SetUserGroups(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                      const std::string& AGroupIds) override;
  contract::TResultCode CreateGroup(const std::string& aAuthenticationCode, const std::string& AGroupName) override;
};

}  // namespace vex::service
