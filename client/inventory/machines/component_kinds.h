// The five kinds of machine component: a generic Plug and Play device and the four kinds whose
// details live in a table of their own, each row tied to its device row by "PNPDeviceId". The
// order is the part wizard's.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vex::client {

enum class ComponentKind { kGeneric = 0, kDisk, kProcessor, kNetworkAdapter, kVideoController };

struct ComponentKindInfo {
  ComponentKind kind;
  const char* device_type;  // "DeviceType" of its device rows, and its window's item type
  const char* dataset;      // the table of its details; "" for a generic device
};

const std::vector<ComponentKindInfo>& ComponentKinds();
const ComponentKindInfo& KindInfo(ComponentKind kind);
// None for a device type outside the five.
std::optional<ComponentKind> KindOfDeviceType(std::string_view device_type);

}  // namespace vex::client
