#include "local/pnp_devices.h"

#include "local/hardware_names.h"
#include "text_util.h"

namespace vex::sysinfo {
namespace {

constexpr unsigned kDisplayControllerClass = 0x03;

std::uint16_t hexValue(const RootFiles& files, const std::string& path) {
  return static_cast<std::uint16_t>(parseHex(files.readValue(path)).value_or(0));
}

PnpDevice pciDevice(const RootFiles& files, const HardwareNames& names, const std::string& address) {
  const std::string folder = "sys/bus/pci/devices/" + address + "/";
  const std::uint16_t vendor = hexValue(files, folder + "vendor");
  const std::uint16_t device = hexValue(files, folder + "device");
  PnpDevice pnp;
  pnp.id = "PCI\\VEN_" + hexDigits(vendor, 4) + "&DEV_" + hexDigits(device, 4) + "&SUBSYS_" +
           hexDigits(hexValue(files, folder + "subsystem_device"), 4) +
           hexDigits(hexValue(files, folder + "subsystem_vendor"), 4) + "&REV_" +
           hexDigits(hexValue(files, folder + "revision"), 2) + "\\" + address;
  pnp.caption = names.device(vendor, device);
  pnp.make = names.vendor(vendor);
  pnp.sysfsPath = files.resolve(folder);
  pnp.pciBaseClass = static_cast<unsigned>(parseHex(files.readValue(folder + "class")).value_or(0)) >> 16;
  return pnp;
}

PnpDevice usbDevice(const RootFiles& files, const HardwareNames& names, const std::string& port) {
  const std::string folder = "sys/bus/usb/devices/" + port + "/";
  const std::uint16_t vendor = hexValue(files, folder + "idVendor");
  const std::uint16_t product = hexValue(files, folder + "idProduct");
  const std::string serial = files.readValue(folder + "serial");
  const std::string knownProduct = names.device(vendor, product);
  const std::string knownVendor = names.vendor(vendor);
  PnpDevice pnp;
  pnp.id = "USB\\VID_" + hexDigits(vendor, 4) + "&PID_" + hexDigits(product, 4) + "\\" +
           (serial.empty() ? port : serial);
  pnp.caption = knownProduct.empty() ? files.readValue(folder + "product") : knownProduct;
  pnp.make = knownVendor.empty() ? files.readValue(folder + "manufacturer") : knownVendor;
  pnp.sysfsPath = files.resolve(folder);
  pnp.isUsb = true;
  return pnp;
}

bool isAncestorOrSelf(std::string_view ancestor, std::string_view path) {
  return !ancestor.empty() && path.starts_with(ancestor) &&
         (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

ValueRow entityRow(const PnpDevice& device) {
  return {{"Caption", device.caption}, {"DeviceID", device.id}, {"Manufacturer", device.make}};
}

}  // namespace

std::vector<PnpDevice> listPnpDevices(const RootFiles& files) {
  std::vector<PnpDevice> devices;
  const HardwareNames pciNames = HardwareNames::load(files, "pci.ids");
  for (const std::string& address : files.list("sys/bus/pci/devices"))
    devices.push_back(pciDevice(files, pciNames, address));
  const HardwareNames usbNames = HardwareNames::load(files, "usb.ids");
  for (const std::string& port : files.list("sys/bus/usb/devices"))
    // Interfaces ("1-1:1.0") belong to their device.
    if (port.find(':') == std::string::npos) devices.push_back(usbDevice(files, usbNames, port));
  return devices;
}

const PnpDevice* owningDevice(const std::vector<PnpDevice>& devices, std::string_view sysfsPath) {
  const PnpDevice* owner = nullptr;
  for (const PnpDevice& device : devices)
    if (isAncestorOrSelf(device.sysfsPath, sysfsPath) && (!owner || device.sysfsPath.size() > owner->sysfsPath.size()))
      owner = &device;
  return owner;
}

ValueRows pnpEntityRows(const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices) rows.push_back(entityRow(device));
  return rows;
}

bool isDisplayController(const PnpDevice& device) {
  return !device.isUsb && device.pciBaseClass == kDisplayControllerClass;
}

ValueRows videoControllerRows(const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices)
    if (isDisplayController(device))
      rows.push_back({{"Caption", device.caption}, {"PNPDeviceID", device.id}});
  return rows;
}

}  // namespace vex::sysinfo
