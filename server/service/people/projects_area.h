// Projects: a project with its tasks and shares, the project lists the caller may see, saving
// projects with their tasks and shares, quick projects.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

// The virtual bases let this class be combined with the other area classes in one service object
// that holds a single service base and a single ServiceState.
class ProjectsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  // The read check's outcome comes back in aResultCode; the project and its tasks are returned in
  // the same answer.
  std::unique_ptr<rpc::Binary> GetProjectEx(const std::string& aAuthenticationCode, std::int32_t aId,
                                            contract::TActivityFilter AActivityFilter,
                                            contract::TResultCode& aResultCode) override;
  // aPageNumber, aPageSize and aOrderBy are accepted but not used; every task matching the filter
  // is returned, and aTotalRecords is set to 0.
  std::unique_ptr<rpc::Binary> GetProjectTasksDA(const std::string& aAuthenticationCode, std::int32_t aProjectId,
                                                 std::int32_t aPageNumber, std::int32_t aPageSize,
                                                 const std::string& aOrderBy, contract::TActivityFilter aActivityType,
                                                 std::int32_t& aTotalRecords,
                                                 contract::TResultCode& aResultCode) override;
  // This call also answers for an id of 0 or below, a project not yet saved.
  std::unique_ptr<rpc::Binary> GetProjectSharesDA(const std::string& aAuthenticationCode, std::int32_t aId,
                                                  contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> GetProjectSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                                 std::int32_t aPageSize, const std::string& aOrderBy,
                                                 const contract::TqmFilterCriteriaList* aFilters,
                                                 std::int32_t& aTotalRecords,
                                                 contract::TResultCode& aResultCode) override;
  // A refused caller gets an empty list rather than a failed read.
  std::unique_ptr<rpc::Binary> GetProjectList(const std::string& aAuthenticationCode,
                                              contract::TResultCode& aResultCode) override;
  // The deltas are saved without a transaction spanning the call.
  std::unique_ptr<rpc::Binary> UpdateProjectsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                                contract::TResultCode& aResultCode) override;
  // aId is set only on the OK paths: to a visible project of that name, or else to a newly created
  // one.
  contract::TResultCode QuickCreateProject(const std::string& aAuthenticationCode, const std::string& ADescription,
                                           std::int32_t& aId) override;
};

}  // namespace vex::service
