// The people area's operations beyond its generic rows: appointments over a range of days,
// the project, task and appointment saves, organisation merges and quick projects.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class PeopleArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  std::unique_ptr<rpc::Binary> GetAppointmentsDA(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                                 std::int32_t aPageSize, const std::string& aOrderBy,
                                                 double ARangeStart, double ARangeEnd, std::int32_t& aTotalRecords,
                                                 contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> UpdateAppointmentsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                                    contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> UpdateProjectsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                                contract::TResultCode& aResultCode) override;
  std::unique_ptr<rpc::Binary> UpdateTasksEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                             contract::TResultCode& aResultCode) override;
  contract::TResultCode MergeOrganizations(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                                           std::int32_t aMergeId) override;
  contract::TResultCode QuickCreateProject(const std::string& aAuthenticationCode, const std::string& ADescription,
                                           std::int32_t& aId) override;
};

}  // namespace vex::service
