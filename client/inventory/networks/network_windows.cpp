#include "client/inventory/networks/network_windows.h"

#include <memory>

#include "client/inventory/networks/network_scan_window.h"
#include "client/inventory/networks/scan_network_record.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// A scan from the main window audits one machine at a time.
constexpr int kScanThreads = 1;

}  // namespace

void RegisterNetworkWindows(Desk& desk) {
  // Made on first use and kept while the desk's openers live.
  auto scan_window = std::make_shared<std::unique_ptr<NetworkScanWindow>>();
  desk.openers.Register("scan-network", {.open = [&desk, scan_window](std::int32_t id) {
                          RunShowingErrors(desk.prompts, [&] {
                            const auto network = LoadScanNetwork(desk.access, desk.check, id, kScanThreads);
                            if (!network) return false;
                            if (!*scan_window) *scan_window = std::make_unique<NetworkScanWindow>(desk);
                            (*scan_window)->ScanNetwork(*network);
                            return true;
                          });
                        }});
}

}  // namespace vex::client
