/*
 * Maps the rows of the audit's WMI queries onto the machine audit record and its device and
 * software items. Each Read function copies named columns into fields. The device readers share
 * ReadDeviceFields, which also stamps each item with the list name its caller passes.
 * MachineAddressRow picks one adapter row by a key that does not depend on row order.
 * PlainDeviceIds parses the object paths of the PnP link rows to find devices that the dedicated
 * device queries do not cover.
 */
#include "client/inventory/audit/audit_rows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "vex/lib/date_format.h"
#include "vex/lib/text.h"

namespace vex::audit {
namespace {

using sysinfo::ValueRow;

constexpr std::string_view kDateTime = "yyyy-mm-dd hh:nn";
constexpr std::string_view kDate = "yyyy-mm-dd";

// A missing or null date gives the empty text.
std::string DateField(const ValueRow& row, std::string_view name, std::string_view pattern) {
  const sysinfo::Value* value = row.Find(name);
  return value == nullptr ? std::string() : lib::FormatVarDateTime(*value, pattern);
}

bool IsSoftwareDevice(const std::string& pnp_device_id) { return pnp_device_id.starts_with("ROOT\\"); }

// The fields every device item reads alike.
void ReadDeviceFields(const ValueRow& row, contract::TPNPDevice& device, std::string_view device_type) {
  device.ConfigManagerErrorCode = row.Integer("ConfigManagerErrorCode");
  device.ConfigManagerUserConfig = row.Boolean("ConfigManagerUserConfig");
  device.InstallDate = DateField(row, "InstallDate", kDate);
  // `device_type` is the list name given by the caller, e.g. "qmDisks" from ReadDisk.
  device.DeviceType = device_type;
}

// Position of `marker` in `text` ignoring case, npos when absent.
std::size_t FindIgnoringCase(std::string_view text, std::string_view marker) {
  const std::size_t position = lib::SearchText(marker, text, lib::kSearchIgnoreCase);
  // SearchText's result is read as one-based, with 0 for not found. So 0 becomes npos, and a
  // result of 5 becomes index 4.
  return position == 0 ? std::string_view::npos : position - 1;
}

// The two ends of one PnP link row, taken from the object paths in its SameElement and
// SystemElement columns.
struct DeviceLink {
  std::string wmi_class;  // of the device's own end
  std::string device_id;  // of its PnP entity end
};

std::optional<DeviceLink> ReadDeviceLink(const ValueRow& row) {
  constexpr std::string_view kNamespace = "CIMV2:";
  constexpr std::string_view kKey = ".DEVICEID";
  const std::string same = row.Text("SameElement");
  // For a SameElement of \\H\root\cimv2:Win32_DiskDrive.DeviceID="X", the class is the text
  // between the first "CIMV2:" and the first ".DEVICEID", here Win32_DiskDrive. Both searches
  // ignore case.
  const std::size_t class_start = FindIgnoringCase(same, kNamespace);
  const std::size_t class_end = FindIgnoringCase(same, kKey);
  // The order check also keeps class_end - class_begin from wrapping below zero when the key comes
  // before the namespace.
  if (class_start == std::string::npos || class_end == std::string::npos || class_end < class_start + kNamespace.size())
    return std::nullopt;

  // The id runs from after `.DeviceID="` to the closing quote, the last character.
  constexpr std::string_view kIdStart = ".DEVICEID=\"";
  const std::string system = row.Text("SystemElement");
  const std::size_t key = FindIgnoringCase(system, kIdStart);
  if (key == std::string::npos) return std::nullopt;
  const std::size_t id_start = key + kIdStart.size();
  // This rejects a path that ends right after the opening quote or does not end in a quote. A pair
  // "" gives an empty id. From ...DeviceID="PCI\\X", the id is PCI\\X.
  if (system.size() <= id_start || system.back() != '"') return std::nullopt;

  const std::size_t class_begin = class_start + kNamespace.size();
  return DeviceLink{same.substr(class_begin, class_end - class_begin),
                    system.substr(id_start, system.size() - 1 - id_start)};
}

}  // namespace

const ValueRow* MachineAddressRow(const sysinfo::ValueRows& rows) {
  // Tuples compare left to right. `!physical` is false for a physical adapter, so those rows sort
  // before software or id-less ones, and the texts break ties.
  const auto key = [](const ValueRow& row) {
    const std::string device = row.Text("PNPDeviceID");
    const bool physical = !device.empty() && !IsSoftwareDevice(device);
    return std::make_tuple(!physical, device, row.Text("DeviceID"), row.Text("MACAddress"));
  };
  const ValueRow* chosen = nullptr;
  for (const ValueRow& row : rows)
    if (!row.IsNull("MACAddress") && (chosen == nullptr || key(row) < key(*chosen))) chosen = &row;
  return chosen;
}

void ReadOperatingSystem(const ValueRow& row, contract::TMachineAudit& audit) {
  // audit.OperatingSystem is dereferenced, not created, so the caller's record must already hold
  // that item.
  contract::TOperatingSystem& os = *audit.OperatingSystem;
  os.BuildNumber = row.Text("BuildNumber");
  os.Description = row.Text("Caption");
  os.ServicePack = row.Text("CSDVersion");
  // Description goes on the audit record itself, not on the operating system item.
  audit.Description = row.Text("Description");
  os.LastBoot = DateField(row, "LastBootupTime", kDateTime);
  os.RegisteredUser = row.Text("RegisteredUser");
  os.ProductCode = row.Text("SerialNumber");
  os.Version = row.Text("Version");
}

void ReadMotherboard(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.PrimaryBus = row.Text("PrimaryBusType");
  audit.SecondaryBus = row.Text("SecondaryBusType");
}

void ReadBios(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.BiosType = row.Text("Manufacturer");
  audit.BiosReleaseDate = DateField(row, "ReleaseDate", kDateTime);
  audit.BiosVersion = row.Text("SMBIOSBIOSVersion");
}

void ReadComputerSystem(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.CurrentTimeZone = row.Integer("CurrentTimeZone");
  audit.DomainName = row.Text("Domain");
  // DomainRole is written through the OperatingSystem item, so this step also needs that item to
  // exist.
  audit.OperatingSystem->DomainRole = row.Integer("DomainRole");
  audit.Make = row.Text("Manufacturer");
  audit.Model = row.Text("Model");
  audit.PartOfDomain = row.Boolean("PartOfDomain");
  audit.TotalPhysicalMemory = row.Int64("TotalPhysicalMemory");
  audit.UserName = row.Text("UserName");
}

void ReadPnpDevice(const ValueRow& row, contract::TPNPDevice& device) {
  ReadDeviceFields(row, device, "qmPNPDevices");
  device.Description = row.Text("Caption");
  // Here WmiId comes from DeviceID. The video, disk and adapter readers take it from PNPDeviceID,
  // and the processor reader from DeviceId.
  device.WmiId = row.Text("DeviceID");
  device.Make = row.Text("Manufacturer");
}

void ReadSlot(const ValueRow& row, contract::TSlot& slot) {
  slot.CurrentUsage = row.Integer("CurrentUsage");
  slot.SlotDesignation = row.Text("SlotDesignation");
  slot.SupportsHotPlug = row.Boolean("SupportsHotPlug");
  slot.Tag = row.Text("Tag");
}

void ReadProcessor(const ValueRow& row, contract::TProcessor& processor) {
  ReadDeviceFields(row, processor, "qmProcessors");
  processor.AddressWidth = row.Integer("AddressWidth");
  processor.Architecture = row.Integer("Architecture");
  processor.WmiId = row.Text("DeviceId");
  processor.ExtClock = row.Integer("ExtClock");
  processor.L2CacheSize = row.Integer("L2CacheSize");
  processor.Make = row.Text("Manufacturer");
  processor.MaxClockSpeed = row.Integer("MaxClockSpeed");
  processor.Description = row.Text("Name");
  processor.ProcessorType = row.Integer("ProcessorType");
  processor.Revision = row.Integer("Revision");
}

void ReadVideoController(const ValueRow& row, contract::TVideoController& controller) {
  ReadDeviceFields(row, controller, "qmVideoControllers");
  controller.AdapterRAM = row.Integer("AdapterRAM");
  controller.Description = row.Text("Caption");
  controller.CurrentBitsPerPixel = row.Integer("CurrentBitsPerPixel");
  controller.CurrentHorizontalResolution = row.Integer("CurrentHorizontalResolution");
  controller.CurrentRefreshRate = row.Integer("CurrentRefreshRate");
  controller.CurrentVerticalResolution = row.Integer("CurrentVerticalResolution");
  controller.WmiId = row.Text("PNPDeviceID");
}

void ReadDisk(const ValueRow& row, contract::TDisk& disk) {
  ReadDeviceFields(row, disk, "qmDisks");
  disk.Description = row.Text("Caption");
  disk.CompressionMethod = row.Text("CompressionMethod");
  disk.InterfaceType = row.Text("InterfaceType");
  disk.Make = row.Text("Manufacturer");
  disk.Partitions = row.Integer("Partitions");
  disk.WmiId = row.Text("PNPDeviceID");
  disk.DiskSize = row.Int64("Size");
}

bool IsSoftwareAdapter(const ValueRow& row) { return IsSoftwareDevice(row.Text("PNPDeviceID")); }

void ReadNetworkAdapter(const ValueRow& row, contract::TNetworkAdapter& adapter) {
  ReadDeviceFields(row, adapter, "qmNetworkAdapters");
  adapter.AdapterType = row.Text("AdapterType");
  adapter.Description = row.Text("Description");
  adapter.MACAddress = row.Text("MACAddress");
  adapter.Make = row.Text("Manufacturer");
  adapter.NetConnectionID = row.Text("NetConnectionID");
  adapter.WmiId = row.Text("PNPDeviceID");
}

// Software items arrive already parsed by the software inventory, so this is a plain field copy
// with no column lookups.
void ReadSoftware(const sysinfo::SoftwareItem& item, contract::TSoftwareInstall& software) {
  software.IsMSI = item.isMsi;
  software.WmiId = item.wmiId;
  software.Description = item.description;
  software.SpecificVersion = item.specificVersion;
  software.InstallDate = item.installDate;
  software.Publisher = item.publisher;
  software.HelpLink = item.helpLink;
  software.ProductID = item.productId;
  software.RegOwner = item.regOwner;
  software.RegCompany = item.regCompany;
}

std::vector<std::string> PlainDeviceIds(const sysinfo::ValueRows& links) {
  // The class text from SameElement is compared with these names in exact case. Any other class,
  // such as Win32_SoundDevice, has its device id returned.
  static constexpr std::array<std::string_view, 4> kListedClasses = {
      "Win32_NetworkAdapter", "Win32_DiskDrive", "Win32_Processor", "Win32_VideoController"};
  std::vector<std::string> ids;
  for (const ValueRow& row : links) {
    const std::optional<DeviceLink> link = ReadDeviceLink(row);
    // Rows whose paths fail ReadDeviceLink are skipped. Repeated ids are kept as they come, in row
    // order.
    if (link && std::find(kListedClasses.begin(), kListedClasses.end(), link->wmi_class) == kListedClasses.end())
      ids.push_back(link->device_id);
  }
  return ids;
}

}  // namespace vex::audit
