/*
 * Opens the record a reference points at. Help calls, networks and machines go straight to the
 * window openers. Devices and software installations are first located on the server, to learn
 * whether they are archived and which machine holds them. A device on a machine, and any
 * installation that has a machine, go to the callbacks the caller sets. A device without a machine
 * opens in its own window only when its type is one of the spare-part types.
 */
#include "client/shell/lists/reference_openers.h"

#include "vex/lib/number_text.h"
#include <algorithm>

#include "vex/lib/text.h"

namespace vex::client {

// A type that matches none of the branches falls through without any call.
void ReferenceOpeners::Open(const std::string& ref_type, std::int32_t id) {
  if (ref_type == "qmPNPDevices") {
    OpenDevice(id);
  } else if (ref_type == "qmMachinesSoftware") {
    OpenInstallation(id);
  } else if (ref_type == "qmHelpcalls" || ref_type == "qmNetworks" || ref_type == "qmMachines") {
    windows_.Open(ref_type, id);
  }
}

void ReferenceOpeners::OpenDevice(std::int32_t id) {
  bool archived = false;
  std::string device_type, machine;
  // When the result check fails, nothing is opened and no message is shown here.
  if (!check_(access_.Service().LocateDeviceInfo(access_.Token(), id, archived, device_type, machine))) return;
  if (archived) {
    prompts_.ShowMessage(Text("Lists", "Device has been archived"));
    return;
  }
  const std::string type(lib::Trim(device_type));
  const std::string_view machine_id = lib::Trim(machine);
  if (!machine_id.empty()) {
    // An unset open_component makes this step do nothing, but it still returns. The machine id is
    // parsed after trimming, so " 12 " is taken as 12.
    if (open_component) open_component(lib::StrToInt(machine_id), id, type);
    return;
  }
  static const char* const kSpareTypes[] = {"qmPNPDevices", "qmDisks", "qmNetworkAdapters", "qmProcessors",
                                            "qmVideoControllers"};
  // A device type outside this list is refused with an error instead of being opened.
  if (std::find(std::begin(kSpareTypes), std::end(kSpareTypes), type) == std::end(kSpareTypes)) {
    prompts_.ShowError(Text("Lists", "Invalid device type"));
    return;
  }
  windows_.Open(type, id);
}

void ReferenceOpeners::OpenInstallation(std::int32_t id) {
  bool archived = false;
  std::string machine;
  if (!check_(access_.Service().LocateSoftwareInfo(access_.Token(), id, archived, machine))) return;
  if (archived) {
    prompts_.ShowMessage(Text("Lists", "Device has been archived"));
    return;
  }
  const std::string_view machine_id = lib::Trim(machine);
  // An installation without a machine has no window of its own to fall back on, so this raises
  // rather than returning quietly.
  if (machine_id.empty()) throw ServerError(Text("Lists", "Unable to locate machine.").toStdString());
  if (open_installation) open_installation(lib::StrToInt(machine_id), id);
}

}  // namespace vex::client
