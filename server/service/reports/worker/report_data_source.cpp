/*
 * Feeds the report engine rows from the database through server-side cursors, all declared inside
 * the one transaction ReportDataSource opens. Open declares a cursor and wraps it in
 * DatabaseCursor, which fetches fixed-size batches and hands each cell over as text or null.
 * Describe declares a cursor only to learn its columns, then closes it at once. Column kinds come
 * from the result's column type ids. ReportDictionaryTables lists the tables a template may name.
 */
#include "server/service/reports/worker/report_data_source.h"

#include <algorithm>
#include <utility>

namespace vex::service {

namespace {

// Rows per FETCH. A batch shorter than this marks the cursor's end.
constexpr int kBatchRows = 256;

// Maps a column's type id to the engine's value kind. Any type not listed is read as text.
report::ValueKind KindOfType(std::uint32_t oid) {
  using enum report::ValueKind;
  switch (oid) {
    case 16: return kBoolean;
    case 20: case 21: case 23: case 26: return kInteger;
    case 700: case 701: case 790: case 1700: return kNumber;
    case 1082: return kDate;
    case 1114: case 1184: return kDateTime;
    case 17: return kBinary;
    default: return kText;
  }
}

std::vector<report::Column> ColumnsOf(const data::QueryResult& result) {
  std::vector<report::Column> columns;
  for (int c = 0; c < result.ColumnCount(); ++c)
    columns.push_back({std::string(result.ColumnName(c)), KindOfType(result.ColumnType(c))});
  return columns;
}

class DatabaseCursor : public report::RowCursor {
 public:
  // The first batch is fetched here because the column list is read from it, even when it holds no
  // rows.
  DatabaseCursor(data::Connection& db, std::string name)
      : db_(db), name_(std::move(name)), fetch_("FETCH " + std::to_string(kBatchRows) + " FROM " + name_) {
    Fetch();
    columns_ = ColumnsOf(*batch_);
  }

  const std::vector<report::Column>& Columns() const override { return columns_; }

  bool Next(report::Row& row) override {
    // When a batch is used up there are two cases. If it was short, the cursor is already closed
    // and the rows are done. Otherwise another FETCH runs, which comes back empty when the row
    // count is an exact multiple of the batch size: 512 rows give batches of 256, 256 and 0.
    if (next_ == batch_->RowCount()) {
      if (batch_->RowCount() < kBatchRows) return false;
      Fetch();
      if (batch_->RowCount() == 0) return false;
    }
    // The row is resized to the column count and every cell is reset or filled, so a Row reused
    // across calls keeps nothing from the one before.
    row.resize(columns_.size());
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
      if (batch_->IsNull(next_, c)) row[c].reset();
      else row[c].emplace(batch_->Text(next_, c));
    }
    ++next_;
    return true;
  }

 private:
  // A short batch is the cursor's last: it is closed at once, since an open cursor keeps its
  // executor's memory in the server until the report's transaction ends, and a report opens one
  // for each master row of every sub-report.
  void Fetch() {
    batch_.emplace(db_.Execute(fetch_));
    next_ = 0;
    if (batch_->RowCount() < kBatchRows) db_.Execute("CLOSE " + name_);
  }

  data::Connection& db_;
  std::string name_;
  std::string fetch_;
  std::optional<data::QueryResult> batch_;
  int next_ = 0;
  std::vector<report::Column> columns_;
};

constexpr std::string_view kDictionary[] = {
    "qmActivityHistory", "qmAlertIgnores", "qmAlertSummary", "qmAlerts", "qmAliases", "qmAppointments",
    "qmArticles", "qmAttachments", "qmCategories", "qmContacts", "qmCurrencies", "qmCustomers", "qmDisks",
    "qmFolders", "qmFreewareLicenseInstalls", "qmGroupItems", "qmGroupSummary", "qmGroupUsers", "qmGroups",
    "qmHelpcallActivity", "qmHelpcalls", "qmLicensedSoftware", "qmMachines", "qmMachinesSoftware",
    "qmMachinesSoftwareEx", "qmMessages", "qmMiscellany", "qmMiscellanyLoans", "qmMiscellanySummary",
    "qmModuleUsers", "qmMonitors", "qmNetworkAdapters", "qmNetworkMachines", "qmNetworkMachinesSummary",
    "qmNetworks", "qmOptions", "qmOrganizations", "qmPNPDevices", "qmPNPDevicesDisks",
    "qmPNPDevicesNetworkAdapters", "qmPNPDevicesProcessors", "qmPNPDevicesVideoControllers", "qmProcessors",
    "qmProjects", "qmProprietaryLicenseInstalls", "qmReferences", "qmSiteLicenseInstalls",
    "qmSiteLicenseSummary", "qmSlots", "qmSnapshots", "qmSoftware", "qmSoftwareAliases", "qmSoftwareAssets",
    "qmSoftwareContracts", "qmSoftwareItems", "qmSoftwareSummary", "qmTasks", "qmUnlicensedSoftware",
    "qmUserConfigs", "qmUserLicenseInstalls", "qmUsers", "qmVideoControllers"};

}  // namespace

// One snapshot for the whole run, so that the counting pass and the printing pass (and every
// sub-report) read the same rows.
ReportDataSource::ReportDataSource(data::Connection& db) : db_(db), transaction_(db) {
  // This runs straight after the transaction opens, because PostgreSQL takes the isolation level
  // only before a transaction's first query.
  db_.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

std::string ReportDataSource::Declare(const report::BuiltQuery& query) {
  // Names are numbered per data source, so the cursors of sub-reports never clash inside the
  // shared transaction.
  std::string name = "report_rows_" + std::to_string(++cursors_);
  std::vector<data::Value> params;
  // An empty cell becomes a null parameter.
  for (const report::Cell& cell : query.params) params.push_back(cell ? data::Value(*cell) : data::Value());
  // NO SCROLL: the cursor is only read forward, by FETCH.
  db_.Execute("DECLARE " + name + " NO SCROLL CURSOR FOR " + query.sql, params);
  return name;
}

std::unique_ptr<report::RowCursor> ReportDataSource::Open(const report::BuiltQuery& query) {
  return std::make_unique<DatabaseCursor>(db_, Declare(query));
}

// FETCH 0 on a new cursor moves nowhere and reads no row, but answers the columns.
std::vector<report::Column> ReportDataSource::Describe(const report::BuiltQuery& query) {
  std::string name = Declare(query);
  std::vector<report::Column> columns = ColumnsOf(db_.Execute("FETCH 0 FROM " + name));
  // Closed at once, so this cursor does not hold server memory until the transaction ends.
  db_.Execute("CLOSE " + name);
  return columns;
}

report::TableList ReportDictionaryTables() { return kDictionary; }

}  // namespace vex::service
