/*
 * Carries out a technician's decision on one stored alert. HandleOneAlert reads the alert from
 * qmAlertSummary through ReadAlerts and checks its item type. It then hands the alert to an
 * AlertHandler, whose Run turns the action into item updates, archiving, ignore rules or value
 * updates, and then deletes the alert from qmAlerts. The handler gathers in touched_ every machine
 * whose alerts it changed. Run refreshes those machines' status only after the action and the
 * delete, so the status sees the alerts that are left. AutomaticAction picks the action used when
 * no technician decides.
 */
#include "server/service/inventory/alert_handling.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/service/inventory/alert_saving.h"
#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/item_kinds.h"
#include "server/support/variant_conversions.h"
#include "vex/data/transaction.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertAction;
using data::Value;

// One row of kAlertColumnsSql, in its column order. SQL coalesces the nullable columns to '' or 0,
// so an empty item_id, value or wmi_id stands for a missing one.
struct StoredAlert {
  std::int32_t id = 0;
  std::int32_t machine_id = 0;
  std::string item_id;
  std::string item_type;
  std::string item_description;
  std::int32_t alert_type = 0;
  std::string old_value;
  std::string new_value;
  std::int32_t value_type = 0;
  std::string wmi_id;
};

// The column that accepting a changed value writes, by alert type.
struct AlertColumn {
  std::int32_t alert_type;
  std::string_view column;
};
// UpdateItem scans this table for the alert type, and the scan does not stop at the first hit.
// Types not listed, such as 1 to 3 or 30, have no column, so accepting a changed value of those
// types throws.
constexpr AlertColumn kAcceptedValueColumns[] = {
    {4, "PrimaryBus"},       {5, "BiosType"},         {6, "BiosVersion"},     {7, "OperatingSystem"},
    {8, "BuildNumber"},      {9, "ServicePack"},      {10, "DomainRole"},     {11, "RegisteredUser"},
    {12, "ProductCode"},     {13, "SuiteMask"},       {14, "Version"},        {15, "DomainName"},
    {16, "PartOfDomain"},    {17, "TotalPhysicalMemory"}, {18, "InterfaceType"}, {19, "DiskSize"},
    {20, "AdapterRAM"},      {21, "ProcessorType"},   {22, "MaxClockSpeed"},  {23, "Revision"},
    {24, "L2CacheSize"},     {25, "ExtClock"},        {26, "Architecture"},   {27, "AddressWidth"},
    {28, "AdapterType"},     {29, "MACAddress"},      {31, "ProductID"},      {32, "RegUser"},
    {33, "RegCompany"},      {34, "HelpLink"},        {35, "SpecificVersion"}, {36, "SerialNumber"},
};

// ReadAlerts reads by column index, so this column order must match it. WmiId is trimmed here, so
// it compares equal with the btrim(WmiId) conditions used elsewhere. Callers append their own
// WHERE clause.
constexpr std::string_view kAlertColumnsSql =
    "SELECT Id, MachineId, coalesce(ItemId::text, ''), ItemType, ItemDescription, AlertType, coalesce(OldValue, ''),"
    " coalesce(NewValue, ''), coalesce(ValueType, 0), coalesce(btrim(WmiId), '') FROM qmAlertSummary";

std::vector<StoredAlert> ReadAlerts(const data::QueryResult& rows) {
  std::vector<StoredAlert> alerts;
  for (int r = 0; r < rows.RowCount(); ++r) {
    StoredAlert& a = alerts.emplace_back();
    a.id = ParseId(rows.Text(r, 0));
    a.machine_id = ParseId(rows.Text(r, 1));
    a.item_id = rows.Text(r, 2);
    a.item_type = rows.Text(r, 3);
    // Only the description is trimmed on this side; the other text fields are kept exactly as the
    // query returns them.
    a.item_description = std::string(lib::Trim(rows.Text(r, 4)));
    a.alert_type = ParseId(rows.Text(r, 5));
    a.old_value = rows.Text(r, 6);
    a.new_value = rows.Text(r, 7);
    a.value_type = ParseId(rows.Text(r, 8));
    a.wmi_id = rows.Text(r, 9);
  }
  return alerts;
}

// The stored text of an alert value read back as its kind.
lib::Variant ValueOf(const std::string& text, std::int32_t value_type) {
  // The value_type code picks the conversion. Any code not listed, including the 0 that coalesce
  // gives for a null, keeps the raw text as a string variant. Date-times are parsed with the fixed
  // pattern shown.
  switch (value_type) {
    case 2: case 3: case 16: case 17: case 18: case 19: return StrToVarInt(text);
    case 4: case 5: case 6: return StrToVarFloat(text);
    case 7: return StrToVarDateTime(text, "yyyy-mm-dd hh:nn");
    case 11: return StrToVarBool(text);
    case 20: return StrToVarInt64(text);
    default: return lib::Variant(text);
  }
}

// An item type that KindOfItemType does not know counts as not machine-local, so its exclusions
// and smart updates apply to every machine.
bool IsMachineLocal(const StoredAlert& alert) {
  const ItemKind* kind = KindOfItemType(alert.item_type);
  return kind != nullptr && kind->machine_local_wmi_id;
}

// Works on the transaction's connection. touched_ grows across nested calls, such as the other
// alerts SmartUpdate applies, and the set keeps each machine once.
class AlertHandler {
 public:
  explicit AlertHandler(data::Connection& db) : db_(db) {}

  // If the action throws, neither the delete nor the status refresh runs here, and the exception
  // leaves Run. Otherwise the alert is deleted even when UpdateItem found nothing to change.
  void Run(const StoredAlert& alert, TAlertAction action) {
    switch (action) {
      // Accepting a new component clears the item's AlertStatus to 0. An alert without an item id
      // throws here.
      case TAlertAction::alhAddItem: SetItemColumn(alert, "AlertStatus", std::int32_t{0}); break;
      case TAlertAction::alhRemoveItem: ArchiveItem(alert); break;
      case TAlertAction::alhIgnore: Ignore(alert, false); break;
      case TAlertAction::alhExclude: Ignore(alert, true); break;
      case TAlertAction::alhUpdate: UpdateItem(alert); break;
      case TAlertAction::alhSmartUpdate: SmartUpdate(alert); break;
    }
    // Delete adds this alert's machine to touched_, so the loop below always refreshes at least
    // that machine.
    Delete(alert);
    for (const std::int32_t machine : touched_) UpdateMachineStatus(db_, machine);
  }

 private:
  // An empty item_id comes from a null ItemId that the read query coalesced to ''.
  static void RequireItem(const StoredAlert& alert) {
    if (alert.item_id.empty()) throw std::runtime_error("The alert names no item");
  }

  // HomeOf gives the table, column and key clause for the item type. The item id is bound as $1
  // for home.key and the new value as $2.
  void SetItemColumn(const StoredAlert& alert, std::string_view column, Value value) {
    RequireItem(alert);
    const ColumnHome home = HomeOf(alert.item_type, column);
    db_.Execute("UPDATE " + home.table + " SET " + home.column + " = $2 WHERE " + home.key,
                {ParseId(alert.item_id), std::move(value)});
  }

  // Archiving marks the row and stamps the date instead of deleting it. The "IsArchived" column is
  // only used to find the kind's table and key.
  void ArchiveItem(const StoredAlert& alert) {
    RequireItem(alert);
    const ColumnHome home = HomeOf(alert.item_type, "IsArchived");
    db_.Execute("UPDATE " + home.table + " SET IsArchived = 1, ArchivedDate = now() WHERE " + home.key,
                {ParseId(alert.item_id)});
  }

  // An exclusion holds for every machine, except for kinds whose WmiId only names the item
  // within its machine.
  void Ignore(const StoredAlert& alert, bool everywhere) {
    // An exclusion covers all machines only for kinds that are not machine-local. For example,
    // excluding a machine-local kind still makes a rule for this machine only. A null Value
    // becomes a null MachineId, which means every machine.
    const bool all_machines = everywhere && !IsMachineLocal(alert);
    const Value machine = all_machines ? Value() : Value(alert.machine_id);
    // With an all-machine exclusion and a WmiId, every row of the kind whose trimmed WmiId matches
    // is archived, on every machine. Without both, only this alert's item is archived.
    if (alert.alert_type == kNewComponent) {
      if (all_machines && !alert.wmi_id.empty()) {
        const ColumnHome home = HomeOf(alert.item_type, "WmiId");
        db_.Execute("UPDATE " + home.table + " SET IsArchived = 1, ArchivedDate = now() WHERE btrim(WmiId) = $1",
                    {alert.wmi_id});
      } else {
        ArchiveItem(alert);
      }
    } else if (alert.alert_type == kMissingComponent) {
      // A missing component is kept but its AlertLevel is set to 2; it is not archived.
      SetItemColumn(alert, "AlertLevel", std::int32_t{2});
    }
    // Ignore and exclude rules are always written with AutoChange 0, whatever the alert type.
    AddRule(alert, machine, false);
  }

  // Skips the insert when an all-machine rule with the same type, WmiId and AutoChange already
  // exists. For smart-update rules it also skips when the same machine, or the same null machine,
  // already has one. An empty WmiId is stored as null, and IS NOT DISTINCT FROM lets null match
  // null.
  void AddRule(const StoredAlert& alert, const Value& machine, bool auto_change) {
    const Value wmi = alert.wmi_id.empty() ? Value() : Value(alert.wmi_id);
    db_.Execute(
        "INSERT INTO qmAlertIgnores (AlertType, MachineId, WmiId, ItemType, ItemDescription, AutoChange)"
        " SELECT $1, $2::int, $3::text, $4, $5, $6::smallint WHERE NOT EXISTS (SELECT 1 FROM qmAlertIgnores"
        " WHERE AlertType = $1 AND MachineId IS NULL AND WmiId IS NOT DISTINCT FROM $3::text AND AutoChange = $6::smallint)"
        " AND NOT ($6::smallint = 1 AND EXISTS (SELECT 1 FROM qmAlertIgnores WHERE AlertType = $1"
        " AND MachineId IS NOT DISTINCT FROM $2::int AND WmiId IS NOT DISTINCT FROM $3::text AND AutoChange = 1))",
        {alert.alert_type, machine, wmi, alert.item_type, alert.item_description, auto_change});
  }

  void UpdateItem(const StoredAlert& alert) {
    // Both values are converted through their kind and back to text before comparing. Equal
    // results mean no write, but the machine is still added to touched_ first.
    const lib::Variant old_value = ValueOf(alert.old_value, alert.value_type);
    const lib::Variant new_value = ValueOf(alert.new_value, alert.value_type);
    touched_.insert(alert.machine_id);
    if (lib::VarToStr(old_value) == lib::VarToStr(new_value)) return;
    std::string_view column;
    for (const AlertColumn& c : kAcceptedValueColumns)
      if (c.alert_type == alert.alert_type) column = c.column;
    if (column.empty())
      throw std::runtime_error("Alert type " + std::to_string(alert.alert_type) + " has no value to update");
    // Alerts on the machine itself are keyed by the alert's machine id; all other alerts are keyed
    // by their item id.
    const bool machine_alert = lib::SameText(alert.item_type, item_type::kMachines);
    const ColumnHome home = HomeOf(alert.item_type, column);
    db_.Execute("UPDATE " + home.table + " SET " + home.column + " = $2 WHERE " + home.key,
                {machine_alert ? alert.machine_id : ParseId(alert.item_id), ToValue(new_value)});
  }

  // Accepts this change and the same change of the same item, then lets later ones pass: on every
  // machine, or on this one for kinds whose WmiId is only the machine's own.
  void SmartUpdate(const StoredAlert& alert) {
    // The rule is added before the update, so a failing UpdateItem throws with the rule already
    // issued on the same connection.
    const bool local = IsMachineLocal(alert);
    AddRule(alert, local ? Value(alert.machine_id) : Value(), true);
    UpdateItem(alert);
    // Without a WmiId there is no way to find the same item's other alerts, so only this alert is
    // applied.
    if (alert.wmi_id.empty()) return;
    // Looks for pending alerts of the same type and trimmed WmiId, on any machine, or only on this
    // one when $4 holds a machine id. Id <> $3 skips this alert, which Run deletes itself.
    // Ordering by Id makes the highest Id write last.
    const std::vector<StoredAlert> same = ReadAlerts(db_.Execute(
        std::string(kAlertColumnsSql) + " WHERE AlertType = $1 AND btrim(WmiId) = $2 AND Id <> $3"
                                        " AND ($4::int IS NULL OR MachineId = $4::int) ORDER BY Id",
        {alert.alert_type, alert.wmi_id, alert.id, local ? Value(alert.machine_id) : Value()}));
    for (const StoredAlert& other : same) {
      // Each matching alert is applied and deleted here, and its machine joins touched_ so Run
      // refreshes it too.
      UpdateItem(other);
      Delete(other);
    }
  }

  void Delete(const StoredAlert& alert) {
    db_.Execute("DELETE FROM qmAlerts WHERE Id = $1", {alert.id});
    touched_.insert(alert.machine_id);
  }

  data::Connection& db_;
  std::set<std::int32_t> touched_;  // every machine whose alerts changed
};

}  // namespace

// An alert that is no longer found returns without any change. Only the first row is used, and the
// item type is checked before anything is written.
void HandleOneAlert(data::Connection& db, std::int32_t alert_id, TAlertAction action) {
  data::RunInTransaction(db, [&](data::Connection& tx) {
    const std::vector<StoredAlert> found =
        ReadAlerts(tx.Execute(std::string(kAlertColumnsSql) + " WHERE Id = $1", {alert_id}));
    if (found.empty()) return;
    if (!IsAlertItemType(found.front().item_type))
      throw std::runtime_error("Alerts of item type " + found.front().item_type + " cannot be handled");
    AlertHandler(tx).Run(found.front(), action);
  });
}

// For a configuration problem it returns false and leaves action unchanged. Otherwise new
// components are added, missing ones removed, and every other type becomes an update. An update
// throws later for types that have no column in kAcceptedValueColumns.
bool AutomaticAction(std::int32_t alert_type, TAlertAction& action) {
  if (alert_type == kConfigurationProblem) return false;
  action = alert_type == kNewComponent       ? TAlertAction::alhAddItem
           : alert_type == kMissingComponent ? TAlertAction::alhRemoveItem
                                             : TAlertAction::alhUpdate;
  return true;
}

}  // namespace vex::service::inventory
