#include "local/network_adapters.h"

#include <algorithm>

#include "vex/lib/text.h"


namespace vex::sysinfo {
namespace {

constexpr std::string_view kEthernetType = "1";  // ARPHRD_ETHER, Wi-Fi included

// Upper case with colons, as WMI gives it; an interface without a hardware address has none.
Value macAddress(const std::string& address) {
  if (address.find_first_not_of("0:") == std::string::npos) return {};
  return lib::UpperAscii(address);
}

struct Adapter {
  ValueRow row;
  const PnpDevice* device = nullptr;
};

Adapter readAdapter(const RootFiles& files, const std::vector<PnpDevice>& devices, const std::string& name) {
  const std::string folder = "sys/class/net/" + name + "/";
  Adapter adapter;
  adapter.row.set("DeviceID", files.readValue(folder + "ifindex"));
  adapter.row.set("NetConnectionID", name);
  adapter.row.set("MACAddress", macAddress(files.readValue(folder + "address")));
  if (files.readValue(folder + "type") == kEthernetType) adapter.row.set("AdapterType", std::string("Ethernet 802.3"));
  if (files.exists(folder + "device")) adapter.device = owningDevice(devices, files.resolve(folder + "device"));
  if (adapter.device) {
    adapter.row.set("PNPDeviceID", adapter.device->id);
    adapter.row.set("Description", adapter.device->caption);
    adapter.row.set("Manufacturer", adapter.device->make);
  }
  return adapter;
}

}  // namespace

ValueRows networkAdapterRows(const RootFiles& files, const std::vector<PnpDevice>& devices) {
  std::vector<Adapter> adapters;
  for (const std::string& name : files.list("sys/class/net")) adapters.push_back(readAdapter(files, devices, name));
  std::stable_sort(adapters.begin(), adapters.end(), [](const Adapter& a, const Adapter& b) {
    if (!a.device || !b.device) return a.device && !b.device;
    return a.device->id < b.device->id;
  });
  ValueRows rows;
  for (Adapter& adapter : adapters) rows.push_back(std::move(adapter.row));
  return rows;
}

}  // namespace vex::sysinfo
