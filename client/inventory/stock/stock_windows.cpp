/*
 * Registers on the desk's openers how each stock window is opened or created. Each opener is
 * wrapped so that any exception it raises is shown through the desk's prompts instead of escaping.
 */
#include "client/inventory/stock/stock_windows.h"

#include "client/inventory/stock/miscellany_window.h"
#include "client/inventory/stock/spare_part_window.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

namespace {

// Runs an opener; what it raises is shown.
std::function<void()> Shown(Desk& desk, std::function<void()> open) {
  // desk is captured by reference, so the desk must outlive the registered openers.
  return [&desk, open = std::move(open)] {
    RunShowingErrors(desk.prompts, [&] {
      open();
      return true;
    });
  };
}

}  // namespace

void RegisterStockWindows(Desk& desk) {
  desk.openers.Register(
      "qmMiscellany",
      {.open = [&desk](std::int32_t id) { Shown(desk, [&desk, id] { MiscellanyWindow::Open(desk, id); })(); },
       .create = Shown(desk, [&desk] { MiscellanyWindow::CreateNew(desk); })});
  // One opener per component kind, under that kind's device type.
  for (const ComponentKindInfo& info : ComponentKinds()) {
    desk.openers.Register(info.device_type, {.open = [&desk, kind = info.kind](std::int32_t id) {
                            Shown(desk, [&desk, kind, id] { SparePartWindow::Open(desk, kind, id); })();
                          }});
  }
  desk.openers.Register("qmPNPDevices", {.create = Shown(desk, [&desk] { SparePartWindow::CreateAsked(desk); })});
}

}  // namespace vex::client
