/*
 * Lists PCI devices and then USB devices from sysfs. For each it builds a PnP id, takes a caption
 * and maker from the ids database (USB falls back to its own descriptor files) and records its
 * resolved sysfs path. OwningDevice maps any sysfs path back to the deepest listed device above
 * it. The row functions turn the list into PnP entity rows and video controller rows.
 */
#include "local/pnp_devices.h"

#include "local/hardware_names.h"
#include "text_util.h"

namespace vex::sysinfo {
namespace {

constexpr unsigned kDisplayControllerClass = 0x03;

std::uint16_t HexValue(const MachineFiles& files, const std::string& path) {
  // A missing or unparsable file reads as 0, so that field of the id shows as zero digits.
  return static_cast<std::uint16_t>(ParseHex(files.ReadValue(path)).value_or(0));
}

PnpDevice PciDevice(const MachineFiles& files, const HardwareNames& names, const std::string& address) {
  const std::string folder = "sys/bus/pci/devices/" + address + "/";
  const std::uint16_t vendor = HexValue(files, folder + "vendor");
  const std::uint16_t device = HexValue(files, folder + "device");
  PnpDevice pnp;
  // SUBSYS_ joins the subsystem device's four digits and then the subsystem vendor's. The bus
  // address after the backslash keeps two identical cards apart.
  pnp.id = "PCI\\VEN_" + HexDigits(vendor, 4) + "&DEV_" + HexDigits(device, 4) + "&SUBSYS_" +
           HexDigits(HexValue(files, folder + "subsystem_device"), 4) +
           HexDigits(HexValue(files, folder + "subsystem_vendor"), 4) + "&REV_" +
           HexDigits(HexValue(files, folder + "revision"), 2) + "\\" + address;
  pnp.caption = names.Device(vendor, device);
  pnp.make = names.Vendor(vendor);
  pnp.sysfsPath = files.Resolve(folder);
  // The class file holds a 24-bit code with the base class in the top byte: 0x030000 shifts to
  // 0x03, a display controller.
  pnp.pciBaseClass = static_cast<unsigned>(ParseHex(files.ReadValue(folder + "class")).value_or(0)) >> 16;
  return pnp;
}

PnpDevice UsbDevice(const MachineFiles& files, const HardwareNames& names, const std::string& port) {
  const std::string folder = "sys/bus/usb/devices/" + port + "/";
  const std::uint16_t vendor = HexValue(files, folder + "idVendor");
  const std::uint16_t product = HexValue(files, folder + "idProduct");
  const std::string serial = files.ReadValue(folder + "serial");
  const std::string knownProduct = names.Device(vendor, product);
  const std::string knownVendor = names.Vendor(vendor);
  PnpDevice pnp;
  pnp.id = "USB\\VID_" + HexDigits(vendor, 4) + "&PID_" + HexDigits(product, 4) + "\\" +
           (serial.empty() ? port : serial);
  // Database names win; the device's own product and manufacturer strings fill in when the
  // database has no entry.
  pnp.caption = knownProduct.empty() ? files.ReadValue(folder + "product") : knownProduct;
  pnp.make = knownVendor.empty() ? files.ReadValue(folder + "manufacturer") : knownVendor;
  pnp.sysfsPath = files.Resolve(folder);
  pnp.isUsb = true;
  return pnp;
}

bool IsAncestorOrSelf(std::string_view ancestor, std::string_view path) {
  // The match must end on a whole path component: "a/b" owns "a/b/c" and itself but not "a/bc". An
  // empty path, as a failed Resolve gives, owns nothing.
  return !ancestor.empty() && path.starts_with(ancestor) &&
         (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

ValueRow EntityRow(const PnpDevice& device) {
  return {{"Caption", device.caption}, {"DeviceID", device.id}, {"Manufacturer", device.make}};
}

}  // namespace

std::vector<PnpDevice> ListPnpDevices(const MachineFiles& files) {
  std::vector<PnpDevice> devices;
  const HardwareNames pciNames = HardwareNames::Load(files, "pci.ids");
  for (const std::string& address : files.List("sys/bus/pci/devices"))
    devices.push_back(PciDevice(files, pciNames, address));
  const HardwareNames usbNames = HardwareNames::Load(files, "usb.ids");
  for (const std::string& port : files.List("sys/bus/usb/devices"))
    // Interfaces ("1-1:1.0") belong to their device.
    if (port.find(':') == std::string::npos) devices.push_back(UsbDevice(files, usbNames, port));
  return devices;
}

const PnpDevice* OwningDevice(const std::vector<PnpDevice>& devices, std::string_view sysfsPath) {
  const PnpDevice* owner = nullptr;
  for (const PnpDevice& device : devices)
    if (IsAncestorOrSelf(device.sysfsPath, sysfsPath) && (!owner || device.sysfsPath.size() > owner->sysfsPath.size()))
      owner = &device;
  return owner;
}

ValueRows PnpEntityRows(const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices) rows.push_back(EntityRow(device));
  return rows;
}

bool IsDisplayController(const PnpDevice& device) {
  // Only PCI base class 0x03 counts. USB devices are excluded outright.
  return !device.isUsb && device.pciBaseClass == kDisplayControllerClass;
}

ValueRows VideoControllerRows(const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const PnpDevice& device : devices)
    if (IsDisplayController(device))
      rows.push_back({{"Caption", device.caption}, {"PNPDeviceID", device.id}});
  return rows;
}

}  // namespace vex::sysinfo
