/*
 * Stores report templates and folders in the rb_item and rb_folder tables. Each template is first
 * run through the report program as a check. It is then given a name that is free in its folder
 * and inserted as an item of type 1. A tree of items is walked depth first: folders are found or
 * made by name, and their items are installed under them.
 */
#include "server/service/reports/report_store.h"

#include <stdexcept>

#include "server/service/core/column_text.h"
#include "server/service/reports/report_runs.h"
#include "vex/data/schema.h"

namespace vex::service {

namespace {

// Deleted reports keep their names; code and data modules do not take them.
bool ReportExists(data::Connection& db, const std::string& name, std::int32_t folder_id) {
  // Only rows of type 1, the type the insert below uses, take a name in the folder.
  return db.Execute("SELECT 1 FROM rb_item WHERE item_name = $1 AND folder_id = $2 AND item_type = 1", {name, folder_id})
             .RowCount() > 0;
}

}  // namespace

void InstallReportItem(ServiceContext& context, std::int32_t folder_id, const std::string& name,
                       const std::vector<std::uint8_t>& report) {
  const data::DatasetDef& reports = context.Environment().Schema().GetDataset("ReportList");
  // The name's length is checked before the folder lookup or the report program run.
  data::RefuseTooLong(reports, {{"item_name", name}});
  if (context.Db().Execute("SELECT 1 FROM rb_folder WHERE Id = $1", {folder_id}).RowCount() == 0)
    throw std::runtime_error("The report folder " + std::to_string(folder_id) + " does not exist");
  ReportJob check;
  check.template_text = report;
  // Runs the template in the report program; any failure raises here, before a name is chosen or a
  // row is stored, and the returned size is unused.
  RunReportJobForCall(context, check);
  data::Connection& db = context.Db();
  const data::FieldDef& name_field = reports.fields[data::FieldIndex(reports.fields, "item_name", reports.name)];
  std::string free_name = name;
  // Each try starts from the original name, so a taken Sales1 leads to Sales2, not Sales12.
  for (int counter = 1; ReportExists(db, free_name, folder_id); ++counter) {
    // The number takes the place of the last characters of a name that fills its field.
    const std::string number = std::to_string(counter);
    // With a field of 10 and the name ABCDEFGHIJ, counter 1 keeps 9 characters and gives
    // ABCDEFGHI1.
    free_name = CutToColumn(name, static_cast<std::size_t>(name_field.size) - number.size()) + number;
  }
  db.Execute("INSERT INTO rb_item (folder_id, item_name, item_size, item_type, template, modified) "
             "VALUES ($1, $2, $3, 1, $4, LOCALTIMESTAMP)",
             {folder_id, free_name, static_cast<std::int32_t>(report.size()), data::Blob(report)});
}

std::int32_t ForceReportFolder(data::Connection& db, const std::string& name, std::int32_t parent_id) {
  // Inserts only when no folder of that name exists under the parent; the casts give the two uses
  // of each parameter one type.
  db.Execute("INSERT INTO rb_folder (folder_name, parent_id) SELECT $1::varchar, $2::integer WHERE NOT EXISTS "
             "(SELECT 1 FROM rb_folder WHERE folder_name = $1::varchar AND parent_id = $2::integer)",
             {name, parent_id});
  data::QueryResult found =
      db.Execute("SELECT Id FROM rb_folder WHERE folder_name = $1 AND parent_id = $2 ORDER BY Id LIMIT 1", {name, parent_id});
  return std::stoi(std::string(found.Text(0, 0)));
}

void InstallReportItems(ServiceContext& context, const contract::TqmReportItems& items, std::int32_t folder_id) {
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    const contract::TqmReportItem* item = items.GetItem(i);
    // Items that are neither a report nor a folder are skipped.
    if (const auto* report = dynamic_cast<const contract::TqmReport*>(item)) {
      InstallReportItem(context, folder_id, report->ReportName,
                        report->ReportStream ? report->ReportStream->data : std::vector<std::uint8_t>{});
    } else if (const auto* folder = dynamic_cast<const contract::TqmReportFolder*>(item)) {
      data::RefuseTooLong(context.Environment().Schema().GetDataset("ReportFolders"),
                          {{"folder_name", folder->FolderName}});
      std::int32_t inner = ForceReportFolder(context.Db(), folder->FolderName, folder_id);
      // Recurses into the folder's items before the next sibling, with the found or made folder as
      // their parent.
      if (folder->ReportItems) InstallReportItems(context, *folder->ReportItems, inner);
    }
  }
}

}  // namespace vex::service
