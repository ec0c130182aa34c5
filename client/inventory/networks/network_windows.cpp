/*
 * Registers the desk's openers for network scans, network and monitor records, the machine wizard
 * and snapshot import. The Scan Wizard and both wizards are made on first use and shared by the
 * registered closures through one KeptWindows. The machine wizard reaches the Scan Wizard through
 * a callback, so it uses the same instance as the scan-network opener. Errors thrown while opening
 * are shown through the desk's prompts.
 */
#include "client/inventory/networks/network_windows.h"

#include <memory>

#include "client/inventory/networks/machine_wizard.h"
#include "client/inventory/networks/monitor_details_window.h"
#include "client/inventory/networks/network_details_window.h"
#include "client/inventory/networks/network_scan_window.h"
#include "client/inventory/networks/network_wizard.h"
#include "client/inventory/networks/scan_network_record.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// A scan from the main window audits one machine at a time.
constexpr int kScanThreads = 1;

// The windows the desk keeps once made: one Scan Wizard, one network wizard, one machine wizard.
struct KeptWindows {
  // The browser is built from the desk's refNetworks list and handed to the network wizard.
  explicit KeptWindows(Desk& desk) : desk(desk), browser(desk.lists.List("refNetworks")) {}

  NetworkScanWindow& Scan() {
    if (!scan) scan = std::make_unique<NetworkScanWindow>(desk);
    return *scan;
  }
  NetworkWizard& Networks() {
    if (!network_wizard) network_wizard = std::make_unique<NetworkWizard>(desk, browser);
    return *network_wizard;
  }
  MachineWizard& Machines() {
    // A callback, not a window, so the Scan Wizard is made only when the machine wizard first asks
    // for it; it captures this, which the shared KeptWindows keeps alive.
    if (!machine_wizard) machine_wizard = std::make_unique<MachineWizard>(desk, [this]() -> NetworkScanWindow& { return Scan(); });
    return *machine_wizard;
  }

  Desk& desk;
  InventoryNetworkBrowser browser;
  std::unique_ptr<NetworkScanWindow> scan;
  std::unique_ptr<NetworkWizard> network_wizard;
  std::unique_ptr<MachineWizard> machine_wizard;
};

// Runs an open call so that its errors reach the prompts; the action itself always reports
// success.
void Opening(Desk& desk, const std::function<void()>& open) {
  RunShowingErrors(desk.prompts, [&] {
    open();
    return true;
  });
}

}  // namespace

void RegisterNetworkWindows(Desk& desk) {
  // Made on first use and kept while the desk's openers live.
  auto kept = std::make_shared<KeptWindows>(desk);
  desk.openers.Register("scan-network", {.open = [&desk, kept](std::int32_t id) {
                          RunShowingErrors(desk.prompts, [&] {
                            const auto network = LoadScanNetwork(desk.access, desk.check, id, kScanThreads);
                            // A network that cannot be loaded ends the action with false, and the
                            // Scan Wizard is left untouched.
                            if (!network) return false;
                            kept->Scan().ScanNetwork(*network);
                            return true;
                          });
                        }});
  desk.openers.Register(
      "qmNetworks",
      {.open = [&desk](std::int32_t id) { Opening(desk, [&] { NetworkDetailsWindow::Open(desk, id); }); },
       .create = [kept] { kept->Networks().Execute(); }});
  desk.openers.Register(
      "qmMonitors",
      {.open = [&desk](std::int32_t id) { Opening(desk, [&] { MonitorDetailsWindow::Open(desk, id); }); }});
  desk.openers.Register("qmMachines", {.create = [kept] { kept->Machines().Execute(std::nullopt); },
                                       .create_for = [kept](const ItemLink& about) {
                                         std::optional<std::int32_t> network;
                                         // Only a link from a network record preselects that
                                         // network; a link of any other type opens the wizard with
                                         // none.
                                         if (about.item_type == "qmNetworks") network = about.id;
                                         kept->Machines().Execute(network);
                                       }});
  desk.openers.Register("snapshot-import", {.create = [kept] { kept->Machines().ExecuteSnapshot(); }});
}

}  // namespace vex::client
