// The operations that are one call of a generic data method with fixed arguments: lists,
// filtered pages, single rows, delta updates and id-list deletes.
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class DataOperationsArea : public virtual contract::VexServiceBase, protected virtual ServiceState {
 public:
  using Binary = std::unique_ptr<rpc::Binary>;
  using Code = contract::TResultCode;
  using Filters = contract::TqmFilterCriteriaList;

  Code EWFDeleteAppointments(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteProjects(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteTasks(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteArticles(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteCategories(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteFolders(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteHelpcalls(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteMessages(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteOrganizations(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteGroups(const std::string& aAuthenticationCode, const std::string& aIds) override;
  Code EWFDeleteUsers(const std::string& aAuthenticationCode, const std::string& aIds) override;

  Binary GetCustomerList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetTechnicianList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetUserList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetMachineMakeList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetMachineModelList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetMachineList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetMachineUserList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetOperatingSystemList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetPlatformList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetPNPMakeList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetPNPModelList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetProductList(const std::string& aAuthenticationCode, Code& aResultCode) override;
  Binary GetTypeList(const std::string& aAuthenticationCode, Code& aResultCode) override;

  Binary GetAlert(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetCategoryDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetContactDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetHelpcallDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetAppointmentDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetProjectDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetTaskDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetArticleDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetGroupDA(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetUser(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetOrganization(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetMachine(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetPNPDevice(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetSoftware(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetSoftwareInstall(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetMonitor(const std::string& aAuthenticationCode, std::int32_t aId, Code& aResultCode) override;
  Binary GetFaqArticleDA(std::int32_t aId, Code& aResultCode) override;
  Binary GetDatasetSchema(const std::string& DatasetName) override;

  Binary GetGroupSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                         const std::string& aOrderBy, const Filters* aFilters, std::int32_t& aTotalRecords,
                         Code& aResultCode) override;
  Binary GetMiscellanySummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber, std::int32_t aPageSize,
                              const std::string& aOrderBy, const Filters* aFilters, std::int32_t& aTotalRecords,
                              Code& aResultCode) override;
  Binary GetGroupUsersDA(const std::string& aAuthenticationCode, std::int32_t aGroupId, std::int32_t aPageNumber,
                         std::int32_t aPageSize, const std::string& aOrderBy, const Filters* aFilters,
                         std::int32_t& aTotalRecords, Code& aResultCode) override;
  Binary GetCategoryArticlesDA(const std::string& aAuthenticationCode, std::int32_t ACategoryId,
                               std::int32_t aPageNumber, std::int32_t aPageSize, const std::string& aOrderBy,
                               const Filters* aFilters, std::int32_t& aTotalRecords, Code& aResultCode) override;
  Binary GetCategorySubCategoriesDA(const std::string& aAuthenticationCode, std::int32_t aCategoryId,
                                    std::int32_t aPageNumber, std::int32_t aPageSize, const std::string& aOrderBy,
                                    std::int32_t& aTotalRecords, Code& aResultCode) override;

  Binary UpdateData(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateGroupsDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateAppointmentsDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                              Code& aResultCode) override;
  Binary UpdateProjectSummary(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                              Code& aResultCode) override;
  Binary UpdateTaskSummary(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateArticlesDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateCategoriesDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                            Code& aResultCode) override;
  Binary UpdateFoldersDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateMessagesDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateMiscellanyEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                            Code& aResultCode) override;
  Binary UpdateMiscellanySummary(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                 Code& aResultCode) override;
  Binary UpdateSoftwareEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, Code& aResultCode) override;
  Binary UpdateSoftwareSummary(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                               Code& aResultCode) override;
  Binary InsertData(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, std::int32_t& aId,
                    Code& aResultCode) override;
  Binary InsertCategoryDA(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, std::int32_t& aId,
                          Code& aResultCode) override;
  Binary InsertNetwork(const std::string& aAuthenticationCode, const rpc::Binary* aDelta, std::int32_t& aId,
                       Code& aResultCode) override;
};

}  // namespace vex::service
