#include "server/service/reports/reports_declarations.h"

#include "server/service/core/processor_handlers.h"

namespace vex::service {

namespace {

// A folder goes only once it holds no report and no folder: deleting it would strand them.
void RegisterReportHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizReportFoldersBeforeProcessChange", [](data::ChangeContext& change) {
    if (!RefuseUnlessResultOK(change) || change.Kind() != data::ChangeKind::kDelete) return;
    const std::int32_t id = change.OldValue("Id").AsInt32();
    if (ServiceOf(change)
            .Db()
            .Execute("SELECT 1 FROM rb_item WHERE folder_id = $1 AND deleted IS NULL "
                     "UNION ALL SELECT 1 FROM rb_folder WHERE parent_id = $1 LIMIT 1",
                     {id})
            .RowCount() > 0)
      change.Refuse("The report folder is not empty");
  });
}

}  // namespace

AreaDeclarations ReportsDeclarations() {
  return {{ReportDatasets()}, {ReportCommands()}, {}, RegisterReportHandlers};
}

}  // namespace vex::service
