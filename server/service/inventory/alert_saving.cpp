#include "server/service/inventory/alert_saving.h"

#include <set>
#include <tuple>

#include "server/schema/procedures.h"
#include "server/service/inventory/audit_values.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using AlertKey = std::tuple<std::string, std::string, std::int32_t>;  // item id, item type (upper), type

AlertKey KeyOf(std::string_view item_id, std::string_view item_type, std::int32_t alert_type) {
  return {std::string(item_id), lib::UpperAscii(item_type), alert_type};
}

}  // namespace

void SaveAlerts(data::Connection& db, std::int32_t machine_id, const std::vector<RaisedAlert>& alerts,
                double audit_time, const std::string& email) {
  std::set<AlertKey> raised;
  for (const RaisedAlert& alert : alerts) raised.insert(KeyOf(alert.item_id, alert.item_type, alert.alert_type));
  const data::QueryResult stored =
      db.Execute("SELECT Id, coalesce(ItemId::text, ''), ItemType, AlertType FROM qmAlerts WHERE MachineId = $1",
                 {machine_id});
  std::set<AlertKey> kept;
  std::string gone;
  for (int r = 0; r < stored.RowCount(); ++r) {
    const AlertKey key = KeyOf(stored.Text(r, 1), stored.Text(r, 2), ParseId(stored.Text(r, 3)));
    if (raised.contains(key) && kept.insert(key).second) continue;
    gone += (gone.empty() ? "" : ",") + std::string(stored.Text(r, 0));
  }
  if (!gone.empty()) db.Execute("DELETE FROM qmAlerts WHERE Id = ANY($1::int[])", {"{" + gone + "}"});
  const lib::DateTime when{audit_time};
  for (const RaisedAlert& alert : alerts) {
    if (!kept.insert(KeyOf(alert.item_id, alert.item_type, alert.alert_type)).second) continue;
    db.Execute(
        "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, OldValue, NewValue, ValueType,"
        " AlertTimeInfo, Email) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
        {machine_id, OptionalId(alert.item_id), alert.item_type, alert.item_description, alert.alert_type,
         alert.old_value, alert.new_value, alert.value_type, when, alert.notify ? email : std::string()});
  }
  UpdateMachineStatus(db, machine_id);
}

void UpdateMachineStatus(data::Connection& db, std::int32_t machine_id) {
  schema::qm_UpdateMachineStatus(db, machine_id);
}

}  // namespace vex::service::inventory
