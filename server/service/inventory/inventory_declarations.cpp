/*
 * Assembles the inventory area's declarations into one AreaDeclarations: the dataset and command
 * tables, the operation table, the handler registration and two name lists. kOperations binds each
 * call name to an operation kind, the module set that guards it and the dataset it serves. Some
 * rows add a filter condition over alias Z and the parameter it reads. kMonitorOperations lists
 * what a monitor calls. kOwnTextOperations names the audit calls whose reported names are fitted
 * to their columns.
 */
#include "server/service/inventory/inventory_declarations.h"

#include "server/service/core/module_sets.h"

namespace vex::service {
namespace {

using enum DataOperationKind;
using namespace modules;

// Several names share one dataset: GetMonitors reads Monitors as a list and GetMonitor as a row.
// GetPartSummary keeps only PNPDeviceSummary rows whose MachineId is null. GetAlertsSummary drops
// AlertType 3 and names qmAlertSummary in the last position. The "1 = 1" rows impose no condition
// but still name a parameter. The delta rows name no dataset, and only GetCurrencies is guarded by
// kAnySession instead of kInventory.
constexpr DataOperationRow kOperations[] = {
    {"GetMachineMakeList", kList, kInventory, "MachineMakeList"},
    {"GetMachineModelList", kList, kInventory, "MachineModelList"},
    {"GetMachineList", kList, kInventory, "MachineList"},
    {"GetMachineUserList", kList, kInventory, "MachineUserList"},
    {"GetOperatingSystemList", kList, kInventory, "OperatingSystemList"},
    {"GetPlatformList", kList, kInventory, "PlatformList"},
    {"GetPNPMakeList", kList, kInventory, "PNPMakeList"},
    {"GetPNPModelList", kList, kInventory, "PNPModelList"},
    {"GetProductList", kList, kInventory, "ProductList"},
    {"GetTypeList", kList, kInventory, "TypeList"},
    {"GetMonitors", kList, kInventory, "Monitors"},
    {"GetCurrencies", kList, kAnySession, "Currencies"},
    {"GetAlert", kRow, kInventory, "Alerts"},
    {"GetMachine", kRow, kInventory, "Machines"},
    {"GetPNPDevice", kRow, kInventory, "PNPDevices"},
    {"GetSoftware", kRow, kInventory, "Software"},
    {"GetSoftwareInstall", kRow, kInventory, "SoftwareInstalls"},
    {"GetMonitor", kRow, kInventory, "Monitors"},
    {"GetMiscellanySummary", kFilteredList, kInventory, "MiscellanySummary"},
    {"GetMachines", kFilteredList, kInventory, "Machines"},
    {"GetNetworks", kFilteredList, kInventory, "Networks"},
    {"GetSoftwareSummary", kFilteredList, kInventory, "SoftwareSummary"},
    {"GetNetworkMachinesSummary", kFilteredList, kInventory, "NetworkMachinesSummary", {}, {}, "Z.NetworkId = :ANetworkId",
     "ANetworkId"},
    {"GetMiscellanyLoans", kFilteredList, kInventory, "MiscellanyLoans", {}, {}, "1 = 1", "MiscellanyId"},
    {"GetMachineSummary", kFilteredList, kInventory, "MachineSummary", {}, {}, {}, {}, "qmMachines"},
    {"GetDisconnectedMachines", kFilteredList, kInventory, "DisconnectedMachines"},
    {"GetPartSummary", kFilteredList, kInventory, "PNPDeviceSummary", {}, {}, "Z.MachineId IS NULL"},
    {"GetAlertsSummary", kFilteredList, kInventory, "AlertSummary", {}, {}, "Z.AlertType <> 3", {}, "qmAlertSummary"},
    {"GetMachinePNPDevices", kFilteredList, kInventory, "PNPDevices", {}, {}, "Z.MachineId = :aMachineId", "aMachineId"},
    {"GetMachinesSoftware", kFilteredList, kInventory, "MachinesSoftware", {}, {}, "1 = 1", "MachineId"},
    {"UpdateMachinesEx", kApplyDelta, kInventory},
    {"UpdatePNPDevices", kApplyDelta, kInventory},
    {"UpdateDisks", kApplyDelta, kInventory},
    {"UpdateNetworkAdapters", kApplyDelta, kInventory},
    {"UpdateMiscellanyEx", kApplyDelta, kInventory},
    {"UpdateMiscellanySummary", kApplyDelta, kInventory},
    {"UpdateSoftwareEx", kApplyDelta, kInventory},
    {"UpdateSoftwareSummary", kApplyDelta, kInventory},
    {"InsertNetwork", kInsertDelta, kInventory},
};

// What a monitor does: it reads its network and its monitor settings, asks for the machines to
// audit, posts scans and audits, and reports its progress.
constexpr std::string_view kMonitorOperations[] = {
    "GetNetworks", "GetNetwork", "InsertNetwork", "GetNetworkMachinesSummary", "GetNetworkMachinesToAudit",
    "GetMonitors", "GetMonitor", "LogMonitorEvent", "MachineExists", "PostScanResults", "PostAuditResults",
};

// A real machine may report names that are not text; its audit fits them to the columns that keep
// them.
constexpr std::string_view kOwnTextOperations[] = {"MachineExists", "PostScanResults", "PostAuditResults"};

}  // namespace

// The braces fill AreaDeclarations by position, so their order must follow its members. Some
// monitor operations, such as GetNetwork and MachineExists, have no row in kOperations; they are
// InventoryArea methods.
AreaDeclarations InventoryDeclarations() {
  return {{InventoryDatasets(), NetworkDatasets(), AlertDatasets()},
          {InventoryCommands(), NetworkAndAlertCommands()},
          kOperations,
          RegisterInventoryHandlers,
          kMonitorOperations,
          kOwnTextOperations};
}

}  // namespace vex::service
