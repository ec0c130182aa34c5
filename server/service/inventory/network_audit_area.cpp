/*
 * Two network reads for inventory sessions and the monitor: the remote names of a network's
 * machines due for audit, as comma text, and one network's dataset with its password kept. Both
 * check the session against the inventory modules first.
 */
#include "server/service/core/access_checks.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/comma_text.h"
#include "server/service/inventory/inventory_area.h"

namespace vex::service {

using contract::TResultCode;

std::string InventoryArea::GetNetworkMachinesToAudit(const std::string& aAuthenticationCode, std::int32_t aNetworkId,
                                                     bool aIncludeNetworked, bool aIncludeSnapshots,
                                                     bool aIncludeManual, TResultCode& aResultCode) {
  aResultCode = CheckAccess(Context(), aAuthenticationCode, modules::kInventory);
  // On refusal no query runs and the answer is an empty string.
  if (aResultCode != TResultCode::VEX_RESULT_OK) return {};
  // The flags reach the dataset as 0 or 1; which machines each one includes is decided by the
  // NetworkMachinesToAudit query.
  const data::Dataset machines = OpenDatasetWhere(Context(), "NetworkMachinesToAudit", {},
                                                  {{"aNetworkId", aNetworkId},
                                                   {"aIncludeNetworked", std::int32_t{aIncludeNetworked ? 1 : 0}},
                                                   {"aIncludeSnapshots", std::int32_t{aIncludeSnapshots ? 1 : 0}},
                                                   {"aIncludeManual", std::int32_t{aIncludeManual ? 1 : 0}}});
  const std::size_t column = data::FieldIndex(machines.fields, "RemoteName", machines.name);
  std::vector<std::string> names;
  for (const data::Row& row : machines.rows)
    names.push_back(row[column].IsNull() ? std::string() : row[column].AsString());
  return inventory::CommaText(names);
}

// The one read that hands out a network's audit password (in its enciphered form): the lists
// never carry it. A monitor reads its own network alone.
std::unique_ptr<rpc::Binary> InventoryArea::GetNetwork(const std::string& aAuthenticationCode, std::int32_t aId,
                                                       const std::string& ARemoteName, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kInventory);
  // A non-empty remote name takes precedence, and aId is then ignored.
  std::string condition = ARemoteName.empty() ? "Z.Id = :aId" : "Z.RemoteName = :aRemoteName";
  const bool monitor = context.session_type == contract::TSessionType::stMonitor;
  // For a monitor session user_id is the monitor's id, so only the network of its own row can
  // match.
  if (monitor) condition += " AND Z.Id = (SELECT NetworkId FROM qmMonitors WHERE Id = :aMonitorId)";
  // On refusal the query still runs, with a condition no row meets, so an empty dataset goes back
  // with the failure code.
  if (!context.LastResultOK()) condition = "1 = 2";
  data::Dataset network = OpenDatasetWhere(context, "Networks", condition,
                                           {{"aId", aId}, {"aRemoteName", ARemoteName}, {"aMonitorId", context.user_id}});
  // A monitor asking for another network finds no row and is told access denied; other sessions
  // get an empty dataset with OK.
  if (monitor && context.LastResultOK() && network.rows.empty()) context.last_result = TResultCode::VEX_RESULT_ACCESS_DENIED;
  aResultCode = context.last_result;
  DatasetOutput output;
  output.AddKeepingPassword(std::move(network));
  return std::move(output).Finish();
}

}  // namespace vex::service
