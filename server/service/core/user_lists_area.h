// The lists of users and groups that administrators and every user read, and the updates of
// users through deltas.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// The contract's user-list calls. Its bases are virtual, so a class that joins this with other
// areas deriving from them the same way holds one VexServiceBase and one ServiceState.
class UserListsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // Paged, ordered and filtered users, for administrators.
  std::unique_ptr<rpc::Binary> GetUsers(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                        std::int32_t aPageSize, const std::string& aOrderBy,
                                        const contract::TqmFilterCriteriaList* aFilters, std::int32_t& aTotalRecords,
                                        contract::TResultCode& aResultCode) override;
  // For administrators; a refused call still answers a dataset.
  std::unique_ptr<rpc::Binary> GetUserGroupsDA(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                               contract::TResultCode& aResultCode) override;
  // Users of the listed groups or tasks by share type, for any session; a refused call answers no
  // rows.
  std::unique_ptr<rpc::Binary> GetUsersInGroups(const std::string& aAuthenticationCode, const std::string& aGroupsIds,
                                                contract::TShareType aShareType,
                                                contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> UpdateUsers(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                           contract::TResultCode& aResultCode) override;
  // Saves the user's record, rights and groups together; a refused change of the record keeps the
  // other two.
  std::unique_ptr<rpc::Binary> UpdateUserEx(const std::string& aAuthenticationCode, std::int32_t aUserId,
                                            const rpc::Binary* aDelta, const contract::TUserAccess* aUserAccess,
                                            const std::string& AGroupIds, contract::TResultCode& aResultCode) override;
};

}  // namespace vex::service
