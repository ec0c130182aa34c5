// Win32_PnpDevice rows: a link from each device to the class that describes it. The audit reads
// the class of SameElement to leave out the devices it lists in their own classes, and the
// device id of SystemElement to ask for the others as PnP entities.
#pragma once

#include <string>
#include <vector>

#include "local/pnp_devices.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

struct LinkedDevices {
  const std::vector<PnpDevice>& pnpDevices;
  const ValueRows& networkAdapters;
  const ValueRows& diskDrives;
  const ValueRows& processors;
};

// Both ends of a link carry the device's PnP id (a processor's DeviceID).
ValueRows DeviceLinkRows(const std::string& host, const LinkedDevices& devices);

}  // namespace vex::sysinfo
