/*
 * Serves the project calls of the people area: one project with its tasks, its tasks or shares
 * alone, paged and plain lists of the projects the caller owns or may see, saving project deltas,
 * and finding or creating a project by name. Each call first checks the caller, either by token
 * and calendar module or by his read right on the item. Reads then build their data whatever the
 * outcome and report it through aResultCode. The check result is also kept in the call's context,
 * where the list builders take the caller's id from.
 */
#include "server/service/people/projects_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/people/item_reads.h"

namespace vex::service {

using Binary = std::unique_ptr<rpc::Binary>;
using contract::TActivityFilter;
using contract::TResultCode;

namespace {

// This is the item table name used for the project access checks, visibility SQL and share
// lookups.
constexpr std::string_view kProjects = "qmProjects";

}  // namespace

Binary ProjectsArea::GetProjectEx(const std::string& aAuthenticationCode, std::int32_t aId,
                                  TActivityFilter AActivityFilter, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // The read check comes first, but the data below is built unconditionally, so a refusal travels
  // only in aResultCode.
  aResultCode = CheckItemRead(context, aAuthenticationCode, kProjects, aId);
  // The details are the project's tasks, narrowed by the activity filter.
  return ItemWithDetails(context, "Projects", aId, kProjects, ProjectTasks(context, aId, AActivityFilter));
}

// Every task of the project for the filter: the page asked for is not applied.
Binary ProjectsArea::GetProjectTasksDA(const std::string& aAuthenticationCode, std::int32_t aProjectId, std::int32_t,
                                       std::int32_t, const std::string&, TActivityFilter aActivityType,
                                       std::int32_t& aTotalRecords, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kProjects, aProjectId);
  // No paging is done, so the total is set to 0 rather than to the number of rows returned.
  aTotalRecords = 0;
  return SingleDataset(ProjectTasks(context, aProjectId, aActivityType));
}

// A project not saved yet (id 0 or below) has the caller's groups, none sharing it.
Binary ProjectsArea::GetProjectSharesDA(const std::string& aAuthenticationCode, std::int32_t aId,
                                        TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kProjects, aId, true);
  return SingleDataset(ItemShares(context, aId, kProjects));
}

Binary ProjectsArea::GetProjectSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                       std::int32_t aPageSize, const std::string& aOrderBy,
                                       const contract::TqmFilterCriteriaList* aFilters, std::int32_t& aTotalRecords,
                                       TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // The outcome goes to both aResultCode and context.last_result, because FilteredPage is given
  // the context, not the code.
  aResultCode = context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  // Rows are those whose OwnerId is the caller's or that OwnedOrVisible lets him see; :aCaller
  // binds the caller's id.
  return FilteredPage(context, "ProjectSummary", OwnedOrVisible(context, kProjects, "Z.OwnerId"),
                      {{"aCaller", context.user_id}}, {aPageNumber, aPageSize, aOrderBy, aFilters}, aTotalRecords);
}

Binary ProjectsArea::GetProjectList(const std::string& aAuthenticationCode, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  // ProjectList rows are matched to their owner through a subquery on qmProjects by Id. When the
  // caller is refused, the condition 1 = 2 returns an empty list instead of an error.
  const std::string condition =
      context.LastResultOK()
          ? OwnedOrVisible(context, kProjects, "(SELECT p.OwnerId FROM qmProjects p WHERE p.Id = Z.Id)")
          : "1 = 2";
  return SingleDataset(OpenDatasetWhere(context, "ProjectList", condition, {{"aCaller", context.user_id}}));
}

// Changes that passed stay saved when others of the call were refused.
Binary ProjectsArea::UpdateProjectsEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                      TResultCode& aResultCode) {
  // Only the deltas named for projects, their tasks and their shares are processed.
  return UpdateNamedDeltas(Context(), aAuthenticationCode, aDelta, modules::kCalendar,
                           {"bizProjects", "bizProjectTasks", "bizProjectShares"}, aResultCode);
}

// A project of that name is answered only when the caller may see it; otherwise he gets his own.
TResultCode ProjectsArea::QuickCreateProject(const std::string& aAuthenticationCode, const std::string& ADescription,
                                             std::int32_t& aId) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  // A blank name, or a name longer than the ProjectName field of the Projects dataset, is refused
  // before any lookup or insert.
  RefuseBlankName(ADescription, kProjectNeedsName);
  data::RefuseTooLong(context.Environment().Schema().GetDataset("Projects"), {{"ProjectName", ADescription}});
  // Every project with this name is read. The first one that passes the caller's item check is
  // answered, so two callers asking for the same name may get different ids.
  const data::Dataset named = OpenDatasetWhere(context, "ProjectByName", {}, {{"aProjectName", ADescription}});
  const std::size_t id_field = data::FieldIndex(named.fields, "Id", named.name);
  for (const data::Row& row : named.rows) {
    const std::int32_t id = row[id_field].AsInt32();
    if (CheckUserItemAccess(context.Db(), context.user_id, id, 0, kProjects) == TResultCode::VEX_RESULT_OK) {
      aId = id;
      return TResultCode::VEX_RESULT_OK;
    }
  }
  // When no visible project matched, a new public project owned by the caller is inserted, and its
  // id is read back through RETURNING.
  const data::QueryResult inserted = context.Db().Execute(
      "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES ($1, 1, $2) RETURNING Id",
      {context.user_id, ADescription});
  // The new id comes back as text in row 0, column 0; std::stoi throws if that text is not a
  // number.
  aId = std::stoi(std::string(inserted.Text(0, 0)));
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
