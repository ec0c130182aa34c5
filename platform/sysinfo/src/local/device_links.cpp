#include "local/device_links.h"

#include <algorithm>

#include "object_path.h"

namespace vex::sysinfo {
namespace {

ValueRow link(const std::string& host, std::string_view wmiClassName, const std::string& deviceId) {
  return {{"SameElement", objectPath(host, wmiClassName, deviceId)},
          {"SystemElement", objectPath(host, "Win32_PnPEntity", deviceId)}};
}

bool hasAdapter(const ValueRows& adapters, const std::string& deviceId) {
  return std::any_of(adapters.begin(), adapters.end(),
                     [&](const ValueRow& adapter) { return adapter.text("PNPDeviceID") == deviceId; });
}

std::string_view classOf(const PnpDevice& device, const ValueRows& adapters) {
  if (hasAdapter(adapters, device.id)) return "Win32_NetworkAdapter";
  if (isDisplayController(device)) return "Win32_VideoController";
  return "Win32_PnPEntity";
}

}  // namespace

ValueRows deviceLinkRows(const std::string& host, const LinkedDevices& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices.pnpDevices)
    rows.push_back(link(host, classOf(device, devices.networkAdapters), device.id));
  for (const ValueRow& processor : devices.processors)
    rows.push_back(link(host, "Win32_Processor", processor.text("DeviceID")));
  for (const ValueRow& disk : devices.diskDrives) rows.push_back(link(host, "Win32_DiskDrive", disk.text("PNPDeviceID")));
  return rows;
}

}  // namespace vex::sysinfo
