/*
 * Registers the machine family's openers and reference openers on the desk. Each opener is keyed
 * by a list name and supplies an open, create or merge callback. Open callbacks go through
 * Opening, so anything an opener raises is shown through the desk's prompts instead of propagating
 * into the caller. For a device or a software installation, the service is first asked for its
 * machine, and the item is then shown inside that machine's window. An archived or machine-less
 * item gets a message instead. Every callback captures the desk by reference, so the desk must
 * outlive these registrations.
 */
#include "client/inventory/machines/machine_windows.h"

#include "client/inventory/machines/alert_handlers_window.h"
#include "client/inventory/machines/alert_window.h"
#include "client/inventory/machines/component_kinds.h"
#include "client/inventory/machines/machine_window.h"
#include "client/inventory/machines/software_merge.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {

// Runs an opener; what it raises is shown.
void Opening(Desk& desk, const std::function<void()>& open) {
  // RunShowingErrors answers false when the callable raised. That answer is dropped here because a
  // failed open leaves nothing to restore; the true returned below only satisfies the callable's
  // form.
  RunShowingErrors(desk.prompts, [&] {
    open();
    return true;
  });
}

// A device installed in a machine opens in that machine's window; one that is archived or in no
// machine (a spare part) is not a machine's component.
void OpenComponent(Desk& desk, std::int32_t device) {
  bool archived = false;
  std::string device_type, machine;
  // The out-parameters are only read after desk.check accepts the service's answer. On a failed
  // lookup nothing opens and no further message is given here.
  if (!desk.check(desk.access.Service().LocateDeviceInfo(desk.access.Token(), device, archived, device_type, machine)))
    return;
  if (archived) {
    desk.prompts.ShowMessage(Text("Lists", "Device has been archived"));
    return;
  }
  // The machine id comes back as text and is trimmed before the empty test, so a machine field
  // holding only spaces counts as no machine. For example, " 42 " opens machine 42.
  const std::string_view machine_id = lib::Trim(machine);
  if (machine_id.empty()) {
    desk.prompts.ShowMessage(Text("Lists", "This window is not available yet."));
    return;
  }
  // The device type is trimmed as well and copied into a string, because Trim yields a view into
  // the local string that dies with this call.
  MachineWindow::ShowComponent(desk, lib::StrToInt(machine_id), device, std::string(lib::Trim(device_type)));
}

void OpenInstallation(Desk& desk, std::int32_t installation) {
  bool archived = false;
  std::string machine;
  if (!desk.check(desk.access.Service().LocateSoftwareInfo(desk.access.Token(), installation, archived, machine)))
    return;
  const std::string_view machine_id = lib::Trim(machine);
  // Unlike a device, an installation with no machine is reported with the same archived message.
  if (archived || machine_id.empty()) {
    desk.prompts.ShowMessage(Text("Lists", "Device has been archived"));
    return;
  }
  MachineWindow::ShowSoftwareInstall(desk, lib::StrToInt(machine_id), installation);
}

}  // namespace

void RegisterMachineWindows(Desk& desk) {
  desk.openers.Register("qmMachines",
                        {.open = [&desk](std::int32_t id) { Opening(desk, [&] { MachineWindow::Open(desk, id); }); }});
  desk.openers.Register("qmAlerts",
                        {.open = [&desk](std::int32_t id) { Opening(desk, [&] { AlertWindow::Open(desk, id); }); }});
  desk.openers.Register("qmAlertHandlers", {.create = [&desk] { AlertHandlersWindow::ShowHandlers(desk); }});
  // Each component kind gets its own opener keyed by its device type, and all of them resolve
  // through OpenComponent.
  for (const ComponentKindInfo& kind : ComponentKinds()) {
    desk.openers.Register(kind.device_type,
                          {.open = [&desk](std::int32_t id) { Opening(desk, [&] { OpenComponent(desk, id); }); }});
  }
  desk.openers.Register("qmSoftware", {.merge = [&desk](const std::vector<std::int32_t>& ids) { MergeSoftware(desk, ids); }});
  desk.openers.Register("qmMachinesSoftware",
                        {.open = [&desk](std::int32_t id) { Opening(desk, [&] { OpenInstallation(desk, id); }); }});
  // Reference openers already carry the machine id, so they skip the service lookup and go
  // straight to the machine window.
  desk.references.open_component = [&desk](std::int32_t machine, std::int32_t device, const std::string& device_type) {
    Opening(desk, [&] { MachineWindow::ShowComponent(desk, machine, device, device_type); });
  };
  desk.references.open_installation = [&desk](std::int32_t machine, std::int32_t installation) {
    Opening(desk, [&] { MachineWindow::ShowSoftwareInstall(desk, machine, installation); });
  };
}

}  // namespace vex::client
