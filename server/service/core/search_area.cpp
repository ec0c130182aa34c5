/*
 * Answers which columns of a table a client may search on, with a type code and a default operator
 * for each. GetSearchableFields checks the token and reads the table's columns from
 * information_schema; for qmContacts it uses the ContactsAndOrganizations dataset's fields
 * instead. It then drops secret columns and the table's listed keys and flags, and adds one
 * mandatory, show-all criterion for each column left.
 */
#include "server/service/core/search_area.h"

#include <algorithm>
#include <map>
#include <vector>

#include "server/service/core/access_checks.h"
#include "server/service/core/dataset_output.h"
#include "server/service/core/module_sets.h"
#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/data/schema.h"
#include "vex/lib/text.h"

namespace vex::service {

using contract::TResultCode;

namespace {

struct SearchColumn {
  std::string name;
  // The codes come from CodeOfField or CodeOfColumn, and DefaultOperator picks the operator from
  // them.
  std::int32_t data_type;  // the report data-type code
};

// Columns that are keys or flags rather than something to search for.
const std::map<std::string, std::vector<std::string_view>, std::less<>> kLeftOut = {
    {"qmContacts", {"Id", "IsArchived", "ArchivedDate", "OwnerId", "ParentId", "ItemType"}},
    {"qmUsers", {"Id", "IsArchived", "ArchivedDate", "OwnerId", "ParentId", "SiteId", "PageSize", "ShowNavBar",
                 "StartPage"}},
    {"qmTasks", {"Id", "IsArchived", "ArchivedDate", "OwnerId", "AssignedToId", "ProjectId", "Priority"}},
    {"qmMessages", {"Id", "IsArchived", "ArchivedDate", "OwnerId", "FolderId", "ExtraHeaders", "MsgId",
                    "MessageReferences", "UID"}},
    {"qmHelpcalls", {"Id", "IsArchived", "ArchivedDate", "OwnerId", "AssignedToId"}},
};

// Gives a dataset field type the same code that CodeOfColumn gives the matching database type, so
// the qmContacts path and the catalog path agree; a string gets 10.
std::int32_t CodeOfField(data::FieldType type) {
  switch (type) {
    case data::FieldType::kBoolean: return 0;
    case data::FieldType::kDateTime: return 3;
    case data::FieldType::kInt32: return 4;
    case data::FieldType::kDouble: return 6;
    case data::FieldType::kInt64: return 17;
    case data::FieldType::kBlob: return 13;
    case data::FieldType::kMemo: return 14;
    case data::FieldType::kString: break;
  }
  return 10;
}

// Reads information_schema data_type text. "time " with its space catches time with or without
// time zone but not timestamp, which is tested next; for example, "timestamp without time zone"
// gives 3, and "character varying" falls through to 10.
std::int32_t CodeOfColumn(std::string_view type) {
  if (type == "boolean") return 0;
  if (type == "date") return 1;
  if (type.starts_with("time ")) return 2;
  if (type.starts_with("timestamp")) return 3;
  if (type == "smallint" || type == "integer") return 4;
  if (type == "real" || type == "double precision" || type == "numeric") return 6;
  if (type == "bigint") return 17;
  if (type == "bytea") return 13;
  if (type == "text") return 14;
  return 10;
}

// For example, a text column (14) defaults to LIKE (6), an integer (4) to BETWEEN (8), and a
// boolean (0) to equality (0).
std::int32_t DefaultOperator(std::int32_t data_type) {
  switch (data_type) {
    case 10: case 14: return 6;                  // LIKE
    case 1: case 3: case 4: case 6: case 12: return 8;  // BETWEEN
    default: return 0;                           // =
  }
}

// The table's columns in order, as the catalog names them; none for a name that is not one of
// the database's own tables or views.
std::vector<SearchColumn> TableColumns(data::Connection& db, const std::string& table) {
  // Unquoted names are stored in lower case, so lower($1) lets a mixed-case name such as qmTasks
  // find its table; only tables and views of the current schema count.
  const data::QueryResult columns = db.Execute(
      "SELECT c.column_name, c.data_type FROM information_schema.columns c"
      " JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
      " WHERE t.table_schema = current_schema() AND t.table_name = lower($1) ORDER BY c.ordinal_position",
      {table});
  std::vector<SearchColumn> found;
  for (int row = 0; row < columns.RowCount(); ++row) {
    found.push_back({std::string(columns.Text(row, 0)), CodeOfColumn(columns.Text(row, 1))});
  }
  return found;
}

}  // namespace

TResultCode SearchArea::GetSearchableFields(const std::string& aAuthenticationCode, const std::string& ATableName,
                                            std::unique_ptr<contract::TCriteriaValues>& ASearchFields) {
  // Cleared first, so a refusal or a raised error leaves no fields from an earlier answer behind.
  ASearchFields.reset();
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kAnySession);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  std::vector<SearchColumn> columns = TableColumns(context.Db(), ATableName);
  // No columns means the name is not a table here, and that is raised as an error rather than
  // answered with an empty list.
  if (columns.empty()) throw data::DataError(lib::Quoted(ATableName) + " is not a table of this database");
  // The catalog lookup still runs for qmContacts, so the table must exist before its columns are
  // replaced by the dataset's fields.
  if (ATableName == "qmContacts") {
    columns.clear();
    for (const data::FieldDef& field : context.Environment().Schema().GetDataset("ContactsAndOrganizations").fields) {
      columns.push_back({field.name, CodeOfField(field.type)});
    }
  }
  // The table name must match a kLeftOut key in exact case, whereas the columns listed under it
  // are matched without regard to case.
  const auto left_out = kLeftOut.find(ATableName);
  auto is_left_out = [&](const std::string& column) {
    auto named = [&](std::string_view name) { return data::EqualsIgnoringCase(name, column); };
    // A search on a secret column would tell it.
    if (IsSecretColumn(column)) return true;
    return left_out != kLeftOut.end() && std::any_of(left_out->second.begin(), left_out->second.end(), named);
  };
  ASearchFields = std::make_unique<contract::TCriteriaValues>();
  for (const SearchColumn& column : columns) {
    if (is_left_out(column.name)) continue;
    contract::TCriterionValue& value = ASearchFields->Add();
    value.TableName = ATableName;
    value.FieldName = column.name;
    value.DataType = column.data_type;
    value.Operator = DefaultOperator(column.data_type);
    value.ShowAll = true;
    value.Mandatory = true;
  }
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
