// Tasks: a task with its references and shares, its team, the task list by owner and activity,
// saving tasks with their references and shares, references made from other windows.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// The virtual bases let this class join the other area classes in one service object that shares a
// single service base and a single ServiceState.
class TasksArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // The read check's outcome comes back in aResultCode, alongside the task with its references.
  std::unique_ptr<rpc::Binary> GetTaskEx(const std::string& aAuthenticationCode, std::int32_t aId,
                                         contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetTaskReferencesDA(const std::string& aAuthenticationCode, std::int32_t aItemId,
                                                   contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetTaskSharesDA(const std::string& aAuthenticationCode, std::int32_t aId,
                                               contract::TResultCode& aResultCode) override;
  // When the caller may not read the task, the task's team is not returned.
  std::unique_ptr<rpc::Binary> GetTaskTeam(const std::string& aAuthenticationCode, std::int32_t aTaskId,
                                           contract::TResultCode& aResultCode) override;
  // aOwnerType chooses personal tasks, group-visible tasks or both, and aActivityType further
  // narrows the list.
  std::unique_ptr<rpc::Binary> GetTaskSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                              std::int32_t aPageSize, const std::string& aOrderBy,
                                              contract::TOwnerFilter aOwnerType,
                                              contract::TActivityFilter aActivityType,
                                              const contract::TqmFilterCriteriaList* aFilters,
                                              std::int32_t& aTotalRecords,
                                              contract::TResultCode& aResultCode) override;
  // Task, reference and share deltas are saved in one transaction, which commits only while the
  // result stays OK.
  std::unique_ptr<rpc::Binary> UpdateTasksEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                             contract::TResultCode& aResultCode) override;
  // This call requires write right on the task aItemId; ABidirectional adds the reverse reference
  // in the same transaction.
  contract::TResultCode CreateTaskReference(const std::string& aAuthenticationCode, std::int32_t aItemId,
                                            std::int32_t ARefId, const std::string& ARefType,
                                            bool ABidirectional) override;
};

}  // namespace vex::service
