/*
 * Reads each interface folder under sys/class/net into a row and links the interface to the PnP
 * device that owns its sysfs device folder. The rows are then ordered so that adapters backed by a
 * device come first.
 */
#include "local/network_adapters.h"

#include <algorithm>

#include "vex/lib/text.h"


namespace vex::sysinfo {
namespace {

constexpr std::string_view kEthernetType = "1";  // ARPHRD_ETHER, Wi-Fi included

// Upper case with colons, as WMI gives it; an interface without a hardware address has none.
Value MacAddress(const std::string& address) {
  // An empty file or an all-zero address, as loopback shows, gives a null value instead of a fake
  // MAC.
  if (address.find_first_not_of("0:") == std::string::npos) return {};
  return lib::UpperAscii(address);
}

struct Adapter {
  ValueRow row;
  const PnpDevice* device = nullptr;
};

Adapter ReadAdapter(const MachineFiles& files, const std::vector<PnpDevice>& devices, const std::string& name) {
  const std::string folder = "sys/class/net/" + name + "/";
  Adapter adapter;
  adapter.row.Set("DeviceID", files.ReadValue(folder + "ifindex"));
  adapter.row.Set("NetConnectionID", name);
  adapter.row.Set("MACAddress", MacAddress(files.ReadValue(folder + "address")));
  if (files.ReadValue(folder + "type") == kEthernetType) adapter.row.Set("AdapterType", std::string("Ethernet 802.3"));
  // Resolve follows the device symlink, so the path compares directly with the devices' resolved
  // sysfsPath values.
  if (files.Exists(folder + "device")) adapter.device = OwningDevice(devices, files.Resolve(folder + "device"));
  if (adapter.device) {
    adapter.row.Set("PNPDeviceID", adapter.device->id);
    adapter.row.Set("Description", adapter.device->caption);
    adapter.row.Set("Manufacturer", adapter.device->make);
  }
  return adapter;
}

}  // namespace

ValueRows NetworkAdapterRows(const MachineFiles& files, const std::vector<PnpDevice>& devices) {
  std::vector<Adapter> adapters;
  for (const std::string& name : files.List("sys/class/net")) adapters.push_back(ReadAdapter(files, devices, name));
  // stable_sort keeps List's name order among adapters without a device and among adapters with
  // equal ids.
  std::stable_sort(adapters.begin(), adapters.end(), [](const Adapter& a, const Adapter& b) {
    // An adapter with a device sorts before one without. Two adapters without a device compare
    // equal.
    if (!a.device || !b.device) return a.device && !b.device;
    return a.device->id < b.device->id;
  });
  ValueRows rows;
  for (Adapter& adapter : adapters) rows.push_back(std::move(adapter.row));
  return rows;
}

}  // namespace vex::sysinfo
