/*
 * Serves the inventory area's alert calls: listing handler rules of one kind, handling one alert,
 * and handling a batch automatically. Each call first checks access to the inventory module.
 * Handling goes through HandleLogged, which writes any failure to the event log and rethrows it.
 */
#include "server/service/core/access_checks.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/alert_handling.h"
#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/inventory_area.h"

namespace vex::service {

using contract::TAlertAction;
using contract::TResultCode;

namespace {

// The rethrow passes the original exception to the caller. In AutoHandleAlerts, a failure on one
// alert therefore stops the rest of the batch.
void HandleLogged(ServiceContext& context, data::Connection& db, std::int32_t alert_id, TAlertAction action) {
  try {
    inventory::HandleOneAlert(db, alert_id, action);
  } catch (const std::exception& e) {
    context.Environment().Settings().LogEvent(std::string("Error handling alert: ") + e.what());
    throw;
  }
}

// The rules a client lists under each kind: ignores name their machine, excludes every machine,
// smart updates either.
std::string_view RulesOf(contract::TAlertHandlerType type) {
  // A value outside the three cases falls through to the smart-update filter.
  switch (type) {
    case contract::TAlertHandlerType::ahtIgnore:
      return "Z.MachineId IS NOT NULL AND Z.AutoChange = 0";
    case contract::TAlertHandlerType::ahtExclude:
      return "Z.MachineId IS NULL AND Z.AutoChange = 0";
    case contract::TAlertHandlerType::ahtSmartUpdate:
      break;
  }
  return "Z.AutoChange = 1";
}

}  // namespace

std::unique_ptr<rpc::Binary> InventoryArea::GetAlertHandlers(const std::string& aAuthenticationCode,
                                                             contract::TAlertHandlerType aType,
                                                             TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kInventory);
  aResultCode = context.last_result;
  // When access fails the dataset is still opened, but with a condition no row meets. The client
  // gets an empty result along with the failing code.
  return SingleDataset(OpenDatasetWhere(context, "AlertHandlers", context.LastResultOK() ? RulesOf(aType) : "1 = 2"));
}

TResultCode InventoryArea::HandleAlert(const std::string& aAuthenticationCode, std::int32_t aId, TAlertAction AAction) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  HandleLogged(Context(), Context().Db(), aId, AAction);
  return result;
}

TResultCode InventoryArea::AutoHandleAlerts(const std::string& aAuthenticationCode, const contract::TIds* aAlertIds) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  // A null or empty id list returns the access result without querying.
  if (result != TResultCode::VEX_RESULT_OK || aAlertIds == nullptr || aAlertIds->Count() == 0) return result;
  std::string ids;
  for (std::int32_t i = 0; i < aAlertIds->Count(); ++i)
    ids += (ids.empty() ? "" : ",") + std::to_string(aAlertIds->GetItem(i));
  data::Connection& db = Context().Db();
  const data::QueryResult alerts =
      db.Execute("SELECT Id, AlertType FROM qmAlerts WHERE Id = ANY($1::int[]) ORDER BY Id", {"{" + ids + "}"});
  for (int r = 0; r < alerts.RowCount(); ++r) {
    TAlertAction action{};
    if (!inventory::AutomaticAction(inventory::ParseId(alerts.Text(r, 1)), action)) continue;
    HandleLogged(Context(), db, inventory::ParseId(alerts.Text(r, 0)), action);
  }
  return result;
}

}  // namespace vex::service
