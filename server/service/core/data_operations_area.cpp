#include "server/service/core/data_operations_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"

namespace vex::service {

using namespace modules;
using Area = DataOperationsArea;
using Binary = Area::Binary;
using Code = Area::Code;
using contract::TResultCode;

namespace {

const std::string kOldId = "OLD_Id";

// CheckAccess, then the row of the dataset with that id.
Binary CheckedRow(ServiceContext& context, const std::string& token, lib::ModuleSet set, std::string_view dataset,
                  std::int32_t id, Code& result) {
  return GetItemDA(context, token, set, dataset, id, {}, result);
}

}  // namespace

Code Area::EWFDeleteAppointments(const std::string& t, const std::string& ids) {
  return DeleteOwnedItems(Context(), t, ids, "qmAppointments", "Delete_Appointments");
}
Code Area::EWFDeleteProjects(const std::string& t, const std::string& ids) {
  return DeleteOwnedItems(Context(), t, ids, "qmProjects", "Delete_Projects");
}
Code Area::EWFDeleteTasks(const std::string& t, const std::string& ids) {
  return DeleteOwnedItems(Context(), t, ids, "qmTasks", "Delete_Tasks");
}
Code Area::EWFDeleteArticles(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kHelpDesk, "Delete_Articles");
}
Code Area::EWFDeleteCategories(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kHelpDesk, "Delete_Categories");
}
Code Area::EWFDeleteFolders(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kHelpDesk, "Delete_Folders");
}
Code Area::EWFDeleteHelpcalls(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kHelpDesk, "Delete_Helpcalls");
}
Code Area::EWFDeleteMessages(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kHelpDesk, "Delete_Messages");
}
Code Area::EWFDeleteOrganizations(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kCalendar, "Delete_Organizations");
}
Code Area::EWFDeleteGroups(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kAdmin, "Delete_Groups");
}
Code Area::EWFDeleteUsers(const std::string& t, const std::string& ids) {
  return DeleteItemsById(Context(), t, ids, kOldId, kAdmin, "Delete_Users");
}

Binary Area::GetCustomerList(const std::string& t, Code& r) { return GetListDA(Context(), t, kCustomers, "CustomerList", r); }
Binary Area::GetTechnicianList(const std::string& t, Code& r) {
  return GetListDA(Context(), t, kHelpDeskInventory, "TechnicianList", r);
}
Binary Area::GetUserList(const std::string& t, Code& r) { return GetListDA(Context(), t, kAnySession, "UserList", r); }
Binary Area::GetMachineMakeList(const std::string& t, Code& r) {
  return GetListDA(Context(), t, kInventory, "MachineMakeList", r);
}
Binary Area::GetMachineModelList(const std::string& t, Code& r) {
  return GetListDA(Context(), t, kInventory, "MachineModelList", r);
}
Binary Area::GetMachineList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "MachineList", r); }
Binary Area::GetMachineUserList(const std::string& t, Code& r) {
  return GetListDA(Context(), t, kInventory, "MachineUserList", r);
}
Binary Area::GetOperatingSystemList(const std::string& t, Code& r) {
  return GetListDA(Context(), t, kInventory, "OperatingSystemList", r);
}
Binary Area::GetPlatformList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "PlatformList", r); }
Binary Area::GetPNPMakeList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "PNPMakeList", r); }
Binary Area::GetPNPModelList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "PNPModelList", r); }
Binary Area::GetProductList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "ProductList", r); }
Binary Area::GetTypeList(const std::string& t, Code& r) { return GetListDA(Context(), t, kInventory, "TypeList", r); }

Binary Area::GetAlert(const std::string& t, std::int32_t id, Code& r) { return CheckedRow(Context(), t, kInventory, "Alerts", id, r); }
Binary Area::GetCategoryDA(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kHelpDesk, "Categories", id, r);
}
Binary Area::GetContactDA(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kCalendar, "Contacts", id, r);
}
Binary Area::GetHelpcallDA(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kHelpDesk, "Helpcalls", id, r);
}
Binary Area::GetAppointmentDA(const std::string& t, std::int32_t id, Code& r) {
  return GetItemDA(Context(), t, kCalendar, "Appointments", id, "qmAppointments", r);
}
Binary Area::GetProjectDA(const std::string& t, std::int32_t id, Code& r) {
  return GetItemDA(Context(), t, kCalendar, "Projects", id, "qmProjects", r);
}
Binary Area::GetTaskDA(const std::string& t, std::int32_t id, Code& r) {
  return GetItemDA(Context(), t, kCalendar, "Tasks", id, "qmTasks", r);
}
Binary Area::GetArticleDA(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kHelpDesk, "Articles", id, r);
}
Binary Area::GetGroupDA(const std::string& t, std::int32_t id, Code& r) { return CheckedRow(Context(), t, kAdmin, "Groups", id, r); }
Binary Area::GetUser(const std::string& t, std::int32_t id, Code& r) { return CheckedRow(Context(), t, kAdmin, "Users", id, r); }
Binary Area::GetOrganization(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kCalendar, "Organizations", id, r);
}
Binary Area::GetMachine(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kInventory, "Machines", id, r);
}
Binary Area::GetPNPDevice(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kInventory, "PNPDevices", id, r);
}
Binary Area::GetSoftware(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kInventory, "Software", id, r);
}
Binary Area::GetSoftwareInstall(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kInventory, "SoftwareInstalls", id, r);
}
Binary Area::GetMonitor(const std::string& t, std::int32_t id, Code& r) {
  return CheckedRow(Context(), t, kInventory, "Monitors", id, r);
}

// The knowledge base's public articles: no session.
Binary Area::GetFaqArticleDA(std::int32_t id, Code& r) {
  r = TResultCode::VEX_RESULT_OK;
  return SingleDataset(DatasetById(Context(), "Articles", id));
}

Binary Area::GetDatasetSchema(const std::string& name) {
  return SingleDataset(Context().Environment().Schema().DatasetSchema(name));
}

Binary Area::GetGroupSummary(const std::string& t, std::int32_t page, std::int32_t size, const std::string& order,
                             const Filters* filters, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kAdmin, "GroupSummary", {}, {}, {page, size, order, filters}, total, r);
}
Binary Area::GetMiscellanySummary(const std::string& t, std::int32_t page, std::int32_t size, const std::string& order,
                                  const Filters* filters, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kInventory, "MiscellanySummary", {}, {}, {page, size, order, filters}, total, r);
}
Binary Area::GetGroupUsersDA(const std::string& t, std::int32_t group, std::int32_t page, std::int32_t size,
                             const std::string& order, const Filters* filters, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kAdmin, "GroupUserSummary", "Z.GroupId = :aGroupId", {{"aGroupId", group}},
                           {page, size, order, filters}, total, r);
}
Binary Area::GetCategoryArticlesDA(const std::string& t, std::int32_t category, std::int32_t page, std::int32_t size,
                                   const std::string& order, const Filters* filters, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kHelpDesk, "Articles", "Z.CategoryId = :aCategoryId",
                           {{"aCategoryId", category}}, {page, size, order, filters}, total, r);
}
Binary Area::GetCategorySubCategoriesDA(const std::string& t, std::int32_t category, std::int32_t page,
                                        std::int32_t size, const std::string& order, std::int32_t& total, Code& r) {
  return GetFilteredListDA(Context(), t, kHelpDesk, "Categories", "Z.ParentId = :aCategoryId",
                           {{"aCategoryId", category}}, {page, size, order, nullptr}, total, r);
}

Binary Area::UpdateData(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kAnySession, r);
}
Binary Area::UpdateGroupsDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kAdmin, r);
}
Binary Area::UpdateAppointmentsDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kCalendar, r);
}
Binary Area::UpdateProjectSummary(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kCalendar, r);
}
Binary Area::UpdateTaskSummary(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kCalendar, r);
}
Binary Area::UpdateArticlesDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kHelpDesk, r);
}
Binary Area::UpdateCategoriesDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kHelpDesk, r);
}
Binary Area::UpdateFoldersDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kHelpDesk, r);
}
Binary Area::UpdateMessagesDA(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kHelpDesk, r);
}
Binary Area::UpdateMiscellanyEx(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kInventory, r);
}
Binary Area::UpdateMiscellanySummary(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kInventory, r);
}
Binary Area::UpdateSoftwareEx(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kInventory, r);
}
Binary Area::UpdateSoftwareSummary(const std::string& t, const rpc::Binary* d, Code& r) {
  return ApplyDeltaDA(Context(), t, d, kInventory, r);
}
Binary Area::InsertData(const std::string& t, const rpc::Binary* d, std::int32_t& id, Code& r) {
  return InsertDeltaDA(Context(), t, d, kAnySession, id, r);
}
Binary Area::InsertCategoryDA(const std::string& t, const rpc::Binary* d, std::int32_t& id, Code& r) {
  return InsertDeltaDA(Context(), t, d, kHelpDesk, id, r);
}
Binary Area::InsertNetwork(const std::string& t, const rpc::Binary* d, std::int32_t& id, Code& r) {
  return InsertDeltaDA(Context(), t, d, kInventory, id, r);
}

}  // namespace vex::service
