#include "server/service/reports/stored_report.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "vex/data/result_reader.h"

namespace vex::service {

namespace {

template <typename T, typename Visit>
void ForEachAutoSearch(T& report, Visit visit) {
  auto* view = report.QueryView();
  if (!view) return;
  for (auto& c : view->criteria)
    if (c.kind == report::CriterionKind::kField && c.auto_search && !visit(c)) return;
}

}  // namespace

std::optional<StoredReport> LoadStoredReport(data::Connection& db, std::int32_t id) {
  data::QueryResult row = db.Execute("SELECT folder_id, item_name, template FROM rb_item WHERE Id = $1", {id});
  if (row.RowCount() == 0) return std::nullopt;
  StoredReport stored;
  stored.folder_id = row.IsNull(0, 0) ? 0 : std::stoi(std::string(row.Text(0, 0)));
  stored.name = row.Text(0, 1);
  data::Blob bytes;
  if (!row.IsNull(0, 2)) bytes = data::ParseCell(row.Text(0, 2), data::FieldType::kBlob).AsBlob();
  stored.report = report::ParseTemplate(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return stored;
}

contract::TResultCode CheckReportFolderRead(ServiceContext& context, std::int32_t folder_id) {
  if (lib::HasAnyModule(context.access, modules::kReports)) return contract::TResultCode::VEX_RESULT_OK;
  return CheckUserItemAccess(context.Db(), context.user_id, folder_id, kItemSkipOwner, "rb_folder");
}

std::unique_ptr<contract::TCriteriaValues> CriteriaOf(const report::Template& report) {
  auto values = std::make_unique<contract::TCriteriaValues>();
  ForEachAutoSearch(report, [&](const report::Criterion& c) {
    auto value = std::make_unique<contract::TCriterionValue>();
    value->ShowAll = false;
    value->Value = c.value;
    value->CriteriaType = static_cast<std::int32_t>(c.kind);
    value->DataType = c.data_type;
    value->Operator = static_cast<std::int32_t>(c.op);
    value->FieldName = c.field;
    value->TableName = c.table;
    value->Mandatory = c.mandatory;
    values->AddItem(std::move(value));
    return true;
  });
  return values;
}

void ApplyCriteria(report::Template& report, const contract::TCriteriaValues& values) {
  std::int32_t next = 0;
  ForEachAutoSearch(report, [&](report::Criterion& c) {
    if (next == values.Count()) return false;
    if (const contract::TCriterionValue* value = values.GetItem(next)) {
      c.show_all = value->ShowAll;
      c.value = value->Value;
    }
    ++next;
    return true;
  });
}

}  // namespace vex::service
