/*
 * Reconciles a machine's stored alerts with those raised by a new audit. Rows are matched by item
 * id, upper-cased item type and alert type. A matched row keeps its Id and has only changed values
 * rewritten, unmatched rows are deleted, and raised alerts with no row are inserted in bulk. The
 * machine's alert status is refreshed only when it no longer agrees with whether alerts remain.
 */
#include "server/service/inventory/alert_saving.h"

#include <map>
#include <set>
#include <tuple>

#include "server/schema/procedures.h"
#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/row_arrays.h"
#include "server/service/core/column_text.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using AlertKey = std::tuple<std::string, std::string, std::int32_t>;  // item id, item type (upper), type

// Matching ignores letter case in the item type but compares item ids exactly as text.
AlertKey KeyOf(std::string_view item_id, std::string_view item_type, std::int32_t alert_type) {
  return {std::string(item_id), lib::UpperAscii(item_type), alert_type};
}

constexpr std::size_t kAlertText = 255;  // ItemDescription, OldValue, NewValue, Email

// What an alert says of its value, as its row keeps it.
struct AlertValues {
  std::string old_value;
  std::string new_value;
  std::int32_t value_type = 0;
  bool operator==(const AlertValues&) const = default;
};

// Values are cut to the column width before comparing. Two values that differ only beyond 255
// characters therefore count as unchanged.
AlertValues ValuesOf(const RaisedAlert& alert) {
  return {CutToColumn(alert.old_value, kAlertText), CutToColumn(alert.new_value, kAlertText), alert.value_type};
}

// The order here must match the values passed to rows.Add in SaveAlerts.
const std::vector<RowArrays::Column> kAlertColumns = {
    {"MachineId", "int"},           {"ItemId", "int"},    {"ItemType", "text"}, {"ItemDescription", "text"},
    {"AlertType", "smallint"},      {"OldValue", "text"}, {"NewValue", "text"}, {"ValueType", "int"},
    {"AlertTimeInfo", "timestamp"}, {"Email", "text"}};

}  // namespace

const std::string_view kSavedAlertsSql =
    "SELECT Id, coalesce(ItemId::text, ''), ItemType, AlertType, coalesce(OldValue, ''), coalesce(NewValue, ''),"
    " coalesce(ValueType, 0) FROM qmAlerts WHERE MachineId = $1";

// Field order follows the columns of kSavedAlertsSql.
std::vector<SavedAlert> ReadSavedAlerts(const data::QueryResult& answer) {
  std::vector<SavedAlert> alerts;
  alerts.reserve(static_cast<std::size_t>(answer.RowCount()));
  for (int r = 0; r < answer.RowCount(); ++r)
    alerts.push_back({ParseId(answer.Text(r, 0)), std::string(answer.Text(r, 1)), std::string(answer.Text(r, 2)),
                      ParseId(answer.Text(r, 3)), std::string(answer.Text(r, 4)), std::string(answer.Text(r, 5)),
                      ParseId(answer.Text(r, 6))});
  return alerts;
}

void SaveAlerts(data::Connection& db, std::int32_t machine_id, std::int32_t alert_status,
                const std::vector<SavedAlert>& stored, const std::vector<RaisedAlert>& alerts, double audit_time,
                const std::string& email) {
  std::map<AlertKey, const RaisedAlert*> raised;
  // emplace keeps the first raised alert of each key, so later duplicates supply neither values
  // nor inserts.
  for (const RaisedAlert& alert : alerts)
    raised.emplace(KeyOf(alert.item_id, alert.item_type, alert.alert_type), &alert);
  std::set<AlertKey> kept;
  std::string gone;
  int gone_count = 0;
  std::vector<std::vector<data::Value>> changed;
  for (const SavedAlert& alert : stored) {
    const AlertKey key = KeyOf(alert.item_id, alert.item_type, alert.alert_type);
    const auto again = raised.find(key);
    // A second stored row with a key already kept fails the insert and is deleted as a duplicate.
    if (again != raised.end() && kept.insert(key).second) {
      // The alert keeps its row, time and mail state; a value that changed again is the latest.
      const AlertValues now = ValuesOf(*again->second);
      if (now != AlertValues{alert.old_value, alert.new_value, alert.value_type})
        changed.push_back({alert.id, now.old_value, now.new_value, now.value_type});
      continue;
    }
    gone += (gone.empty() ? "" : ",") + std::to_string(alert.id);
    ++gone_count;
  }
  if (!gone.empty()) db.Execute("DELETE FROM qmAlerts WHERE Id = ANY($1::int[])", {"{" + gone + "}"});
  db.ExecuteEach("UPDATE qmAlerts SET OldValue = $2, NewValue = $3, ValueType = $4 WHERE Id = $1", changed);
  const lib::DateTime when{audit_time};
  RowArrays rows(kAlertColumns, alerts.size());
  for (const RaisedAlert& alert : alerts) {
    // Skips raised alerts whose key matched a stored row or was already inserted in this loop.
    if (!kept.insert(KeyOf(alert.item_id, alert.item_type, alert.alert_type)).second) continue;
    const AlertValues values = ValuesOf(alert);
    rows.Add({machine_id, OptionalId(alert.item_id), alert.item_type, CutToColumn(alert.item_description, kAlertText),
              alert.alert_type, values.old_value, values.new_value, values.value_type, when,
              alert.notify ? CutToColumn(email, kAlertText) : std::string()});
  }
  const RowTarget target{"qmAlerts", rows.Names(), rows.Names()};
  InsertRows(db, rows, {&target, 1});
  // The status says whether the machine has alerts; one the alerts left agree with is not written.
  const bool has_alerts = static_cast<int>(stored.size()) - gone_count + static_cast<int>(rows.Size()) > 0;
  if (alert_status != (has_alerts ? 1 : 0)) UpdateMachineStatus(db, machine_id);
}

// Hands the status calculation to the stored procedure.
void UpdateMachineStatus(data::Connection& db, std::int32_t machine_id) {
  schema::qm_UpdateMachineStatus(db, machine_id);
}

}  // namespace vex::service::inventory
