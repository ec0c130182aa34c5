/*
 * Holds the one table of component kinds, which KindInfo indexes by enum value and
 * KindOfDeviceType searches by device type.
 */
#include "client/inventory/machines/component_kinds.h"

namespace vex::client {

const std::vector<ComponentKindInfo>& ComponentKinds() {
  static const std::vector<ComponentKindInfo> kinds = {
      {ComponentKind::kGeneric, "qmPNPDevices", ""},
      {ComponentKind::kDisk, "qmDisks", "Disks"},
      {ComponentKind::kProcessor, "qmProcessors", "Processors"},
      {ComponentKind::kNetworkAdapter, "qmNetworkAdapters", "NetworkAdapters"},
      {ComponentKind::kVideoController, "qmVideoControllers", "VideoControllers"},
  };
  return kinds;
}

// The enum's integer is the index, so the table's order must match the enum; at() throws
// std::out_of_range outside 0 to 4.
const ComponentKindInfo& KindInfo(ComponentKind kind) { return ComponentKinds().at(static_cast<std::size_t>(kind)); }

std::optional<ComponentKind> KindOfDeviceType(std::string_view device_type) {
  for (const ComponentKindInfo& info : ComponentKinds()) {
    if (device_type == info.device_type) return info.kind;
  }
  return std::nullopt;
}

}  // namespace vex::client
