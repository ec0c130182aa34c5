/*
 * Loads one report row from rb_item and decides whether a caller may read a report folder.
 * LoadStoredReport fills a StoredReport with the folder, the name and the raw template bytes,
 * which Parse later hands to the template parser. CheckReportFolderRead lets anyone holding the
 * reports module through, and checks the user's access to the folder otherwise.
 */
#include "server/service/reports/stored_report.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "vex/data/result_reader.h"

namespace vex::service {

report::Template StoredReport::Parse() const {
  return report::ParseTemplate(std::string_view(reinterpret_cast<const char*>(template_text.data()), template_text.size()));
}

std::optional<StoredReport> LoadStoredReport(data::Connection& db, std::int32_t id) {
  data::QueryResult row = db.Execute("SELECT folder_id, item_name, template FROM rb_item WHERE Id = $1", {id});
  if (row.RowCount() == 0) return std::nullopt;
  StoredReport stored;
  // A null folder_id reads as 0, and a null template leaves template_text empty.
  stored.folder_id = row.IsNull(0, 0) ? 0 : std::stoi(std::string(row.Text(0, 0)));
  stored.name = row.Text(0, 1);
  if (!row.IsNull(0, 2)) stored.template_text = data::ParseCell(row.Text(0, 2), data::FieldType::kBlob).AsBlob();
  return stored;
}

contract::TResultCode CheckReportFolderRead(ServiceContext& context, std::int32_t folder_id) {
  if (lib::HasAnyModule(context.access, modules::kReports)) return contract::TResultCode::VEX_RESULT_OK;
  return CheckUserItemAccess(context.Db(), context.user_id, folder_id, kItemSkipOwner, "rb_folder");
}

}  // namespace vex::service
