#include "server/service/people/people_area.h"

#include "server/schema/procedures.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TResultCode;

namespace {

// Who may create an organisation by name may also fold organisations together.
constexpr lib::ModuleSet kOrganizationMakers = modules::kInventory | modules::kCalendar;

}  // namespace

// Only the day of the start counts: an appointment starting at any time of a day of the range is in it.
std::unique_ptr<rpc::Binary> PeopleArea::GetAppointmentsDA(const std::string& aAuthenticationCode,
                                                           std::int32_t aPageNumber, std::int32_t aPageSize,
                                                           const std::string& aOrderBy, double ARangeStart,
                                                           double ARangeEnd, std::int32_t& aTotalRecords,
                                                           TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // The caller is known once his token is read; the list checks it again with the same answer.
  if (CheckAccess(context, aAuthenticationCode, modules::kCalendar) != TResultCode::VEX_RESULT_OK) context.user_id = -1;
  const data::NamedValues params{{"aCaller", context.user_id},
                                 {"aRangeStart", lib::DateTime{ARangeStart}},
                                 {"aRangeEnd", lib::DateTime{ARangeEnd}}};
  return GetFilteredListDA(context, aAuthenticationCode, modules::kCalendar, "Appointments",
                           "Z.OwnerId = :aCaller AND Z.StartDate >= CAST(:aRangeStart AS date) "
                           "AND Z.StartDate < CAST(:aRangeEnd AS date) + 1",
                           params, {aPageNumber, aPageSize, aOrderBy, nullptr}, aTotalRecords, aResultCode);
}

std::unique_ptr<rpc::Binary> PeopleArea::UpdateAppointmentsEx(const std::string& aAuthenticationCode,
                                                              const rpc::Binary* aDelta, TResultCode& aResultCode) {
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kCalendar, {"Appointments"}, aResultCode);
}

// Changes that passed stay saved when others of the call were refused.
std::unique_ptr<rpc::Binary> PeopleArea::UpdateProjectsEx(const std::string& aAuthenticationCode,
                                                          const rpc::Binary* aDelta, TResultCode& aResultCode) {
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kCalendar, {"Projects", "ProjectTasks"},
                           aResultCode);
}

// One refused change undoes the whole call.
std::unique_ptr<rpc::Binary> PeopleArea::UpdateTasksEx(const std::string& aAuthenticationCode,
                                                       const rpc::Binary* aDelta, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  const data::DataStream stream = ReadStream(context, aDelta);
  std::vector<data::Delta> processed;
  {
    data::Transaction transaction(context.Db());
    processed = ProcessNamedDeltas(context, stream, {"Tasks"});
    if (context.LastResultOK()) transaction.Commit();
  }
  aResultCode = context.last_result;
  return DeltasToBinary(processed);
}

// All or nothing: a merge that fails undoes the ones before it.
TResultCode PeopleArea::MergeOrganizations(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                                           std::int32_t aMergeId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, kOrganizationMakers);
  if (result != TResultCode::VEX_RESULT_OK || aIds == nullptr) return result;
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    for (std::int32_t i = 0; i < aIds->Count(); ++i) schema::qm_MergeOrganizations(db, aIds->GetItem(i), aMergeId);
  });
  return TResultCode::VEX_RESULT_OK;
}

// A project of that name is answered only when the caller may see it; otherwise he gets his own.
TResultCode PeopleArea::QuickCreateProject(const std::string& aAuthenticationCode, const std::string& ADescription,
                                           std::int32_t& aId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const data::Dataset named = OpenDatasetWhere(context, "ProjectByName", {}, {{"aProjectName", ADescription}});
  const std::size_t id_field = data::FieldIndex(named.fields, "Id", named.name);
  for (const data::Row& row : named.rows) {
    const std::int32_t id = row[id_field].AsInt32();
    if (CheckUserItemAccess(context.Db(), context.user_id, id, 0, "qmProjects") == TResultCode::VEX_RESULT_OK) {
      aId = id;
      return TResultCode::VEX_RESULT_OK;
    }
  }
  const data::QueryResult inserted = context.Db().Execute(
      "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES ($1, 1, $2) RETURNING Id",
      {context.user_id, ADescription});
  aId = std::stoi(std::string(inserted.Text(0, 0)));
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
