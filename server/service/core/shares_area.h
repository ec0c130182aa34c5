// Item rights as operations: the tokenless item-access question, and the group shares of
// contacts, projects, tasks, report folders and the caller's own profile.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// Every setter takes a session token. UserItemAccess alone takes a user id directly and no token.
class SharesArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // Answers VEX_RESULT_ACCESS_DENIED for every item type but contact, project and task.
  contract::TResultCode UserItemAccess(std::int32_t aUserId, std::int32_t aItemId, contract::TItemType aItemType,
                                       bool aReadOnly) override;
  // Needs the calendar module and ownership of the contact; null aShares only checks. Projects and
  // tasks follow the same rule.
  contract::TResultCode SetContactShares(const std::string& aAuthenticationCode, std::int32_t aId,
                                         const contract::TShares* aShares) override;
  contract::TResultCode SetProjectShares(const std::string& aAuthenticationCode, std::int32_t aId,
                                         const contract::TShares* aShares) override;
  contract::TResultCode SetTaskShares(const std::string& aAuthenticationCode, std::int32_t aId,
                                      const contract::TShares* aShares) override;
  // Needs the reports module but not ownership of the folder.
  contract::TResultCode SetReportFolderShares(const std::string& aAuthenticationCode, std::int32_t aId,
                                              const contract::TShares* aShares) override;
  // Any valid session may set the shares of its own contact entry.
  contract::TResultCode SetProfileShares(const std::string& aAuthenticationCode,
                                         const contract::TShares* aShares) override;
};

}  // namespace vex::service
