/*
 * Builds the Win32_PnpDevice link rows from devices the local audit has already found. It makes
 * one row per PnP device, then one per processor, then one per disk drive. Each row points from
 * the class that lists the device to the device's Win32_PnPEntity entry.
 */
#include "local/device_links.h"

#include <algorithm>

#include "object_path.h"

namespace vex::sysinfo {
namespace {

ValueRow Link(const std::string& host, std::string_view wmiClassName, const std::string& deviceId) {
  return {{"SameElement", ObjectPath(host, wmiClassName, deviceId)},
          {"SystemElement", ObjectPath(host, "Win32_PnPEntity", deviceId)}};
}

bool HasAdapter(const ValueRows& adapters, const std::string& deviceId) {
  return std::any_of(adapters.begin(), adapters.end(),
                     [&](const ValueRow& adapter) { return adapter.Text("PNPDeviceID") == deviceId; });
}

// Network adapters are checked first, so a display device that is also an adapter links to
// Win32_NetworkAdapter. The adapter match compares PNPDeviceID exactly, case included.
std::string_view ClassOf(const PnpDevice& device, const ValueRows& adapters) {
  if (HasAdapter(adapters, device.id)) return "Win32_NetworkAdapter";
  if (IsDisplayController(device)) return "Win32_VideoController";
  return "Win32_PnPEntity";
}

}  // namespace

ValueRows DeviceLinkRows(const std::string& host, const LinkedDevices& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices.pnpDevices)
    rows.push_back(Link(host, ClassOf(device, devices.networkAdapters), device.id));
  for (const ValueRow& processor : devices.processors)
    rows.push_back(Link(host, "Win32_Processor", processor.Text("DeviceID")));
  // Disks link by their PNPDeviceID, the "DISK\" id, rather than by their /dev DeviceID.
  for (const ValueRow& disk : devices.diskDrives) rows.push_back(Link(host, "Win32_DiskDrive", disk.Text("PNPDeviceID")));
  return rows;
}

}  // namespace vex::sysinfo
