/*
 * Moves devices to a machine or detaches them, and reports the archived flag and machine of a
 * device or software installation. Both moves go through SetDevicesMachine, which checks the token
 * against the inventory module, parses the id text and updates every listed qmPNPDevices row in
 * one statement. Both look-ups go through Locate, which resets the out-parameters, checks access,
 * runs the caller's query and returns the row so LocateDeviceInfo can also read its third column.
 * Each query must put the archived flag in column 0 and the machine id in column 1.
 */
#include <optional>

#include "server/service/core/access_checks.h"
#include "server/service/core/id_list.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/inventory_area.h"
#include "vex/data/errors.h"

namespace vex::service {

using contract::TResultCode;

namespace {

// Reads only the first row of the result; a null column becomes an empty string.
std::string TextOrEmpty(const data::QueryResult& row, int column) {
  return row.IsNull(0, column) ? std::string() : std::string(row.Text(0, column));
}

// Sets the devices' machine (null: they become spare parts). The ids are checked whole before
// anything changes.
TResultCode SetDevicesMachine(ServiceContext& context, std::string_view token, const std::string& ids,
                              const data::Value& machine_id) {
  // The access check comes first, so a refused call returns its code without touching the table.
  const TResultCode result = CheckAccess(context, token, modules::kInventory);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const std::vector<std::int32_t> devices = ParseIdList(ids);
  // When no id comes out of the text, no query runs and the call still reports OK.
  if (devices.empty()) return result;
  // One statement for the whole list; listed ids with no row simply match nothing.
  context.Db().Execute("UPDATE qmPNPDevices SET MachineId = $1 WHERE Id = ANY($2::int[])",
                       {machine_id, IdArray(devices)});
  return result;
}

// Clears what a look-up answers, checks the call, then reads the row of `sql` for the id (archived
// rows too): its archived flag and its machine (empty for none); the row stays for more columns.
// Raises `unknown` when there is none.
struct Located {
  TResultCode result;
  // Left empty when access is refused, so callers test it before reading more columns.
  std::optional<data::QueryResult> row;
};
Located Locate(ServiceContext& context, std::string_view token, const char* sql, std::int32_t id, const char* unknown,
               bool& archived, std::string& machine) {
  // Reset before the check, so a refused or failing call leaves false and an empty machine.
  archived = false;
  machine.clear();
  Located located{CheckAccess(context, token, modules::kInventory), std::nullopt};
  if (located.result != TResultCode::VEX_RESULT_OK) return located;
  located.row = context.Db().Execute(sql, {id});
  // The out-parameters are already cleared when this throws.
  if (located.row->RowCount() == 0) throw data::DataError(unknown);
  // The queries coalesce a null flag to 0, so null and "0" read as live; any other text, such as
  // "1", reads as archived.
  archived = located.row->Text(0, 0) != "0";
  machine = TextOrEmpty(*located.row, 1);
  return located;
}

}  // namespace

TResultCode InventoryArea::EWFMoveParts(const std::string& aAuthenticationCode, const std::string& aIds,
                                        std::int32_t aMachineId) {
  return SetDevicesMachine(Context(), aAuthenticationCode, aIds, aMachineId);
}

TResultCode InventoryArea::EWFUninstallParts(const std::string& aAuthenticationCode, const std::string& aIds) {
  // Passes a default data::Value as the machine id, which SetDevicesMachine writes to every listed
  // device.
  return SetDevicesMachine(Context(), aAuthenticationCode, aIds, data::Value());
}

TResultCode InventoryArea::LocateDeviceInfo(const std::string& aAuthenticationCode, std::int32_t aDeviceId,
                                            bool& aIsArchived, std::string& aDeviceType, std::string& aMachineId) {
  // Cleared first, so the device type is empty whenever Locate returns without a row or throws.
  aDeviceType.clear();
  const Located located =
      Locate(Context(), aAuthenticationCode,
             "SELECT coalesce(IsArchived, 0), MachineId, DeviceType FROM qmPNPDevices WHERE Id = $1", aDeviceId,
             "Invalid PNP Device Id", aIsArchived, aMachineId);
  if (located.row) aDeviceType = TextOrEmpty(*located.row, 2);
  return located.result;
}

// Here aDeviceId is an installation id in qmMachinesSoftware.
TResultCode InventoryArea::LocateSoftwareInfo(const std::string& aAuthenticationCode, std::int32_t aDeviceId,
                                              bool& aIsArchived, std::string& aMachineId) {
  return Locate(Context(), aAuthenticationCode,
                "SELECT coalesce(IsArchived, 0), MachineId FROM qmMachinesSoftware WHERE Id = $1", aDeviceId,
                "Invalid Machine Softare Id", aIsArchived, aMachineId)
      .result;
}

}  // namespace vex::service
