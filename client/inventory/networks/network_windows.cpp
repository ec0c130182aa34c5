#include "client/inventory/networks/network_windows.h"

#include <memory>

#include "client/inventory/networks/network_scan_window.h"
#include "client/inventory/networks/scan_network_record.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// A scan from the main window audits one machine at a time; an audit of chosen machines asks
// for no count, which the scan takes as one.
constexpr int kScanThreads = 1;
constexpr int kAuditThreads = 0;

}  // namespace

void RegisterNetworkWindows(Desk& desk) {
  // Made on first use and kept while the desk's openers live.
  auto scan_window = std::make_shared<std::unique_ptr<NetworkScanWindow>>();
  const auto scan = [&desk, scan_window](std::int32_t id, int threads, const std::function<void(NetworkScanWindow&, const lib::Network&)>& start) {
    RunShowingErrors(desk.prompts, [&] {
      const auto network = LoadScanNetwork(desk.access, desk.check, id, threads);
      if (!network) return false;
      if (!*scan_window) *scan_window = std::make_unique<NetworkScanWindow>(desk);
      start(**scan_window, *network);
      return true;
    });
  };
  desk.openers.Register(
      "scan-network",
      {.open = [scan](std::int32_t id) {
         scan(id, kScanThreads, [](NetworkScanWindow& window, const lib::Network& network) { window.ScanNetwork(network); });
       },
       .create_for = [scan](const ItemLink& about) {
         scan(about.id, kAuditThreads, [&about](NetworkScanWindow& window, const lib::Network& network) {
           window.AuditMachines(network, about.description);
         });
       }});
}

}  // namespace vex::client
