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
  const sysinfo::Value* value = row.find(name);
  return value == nullptr ? std::string() : lib::FormatVarDateTime(*value, pattern);
}

bool IsSoftwareDevice(const std::string& pnp_device_id) { return pnp_device_id.starts_with("ROOT\\"); }

// The fields every device item reads alike.
void ReadDeviceFields(const ValueRow& row, contract::TPNPDevice& device, std::string_view device_type) {
  device.ConfigManagerErrorCode = row.integer("ConfigManagerErrorCode");
  device.ConfigManagerUserConfig = row.boolean("ConfigManagerUserConfig");
  device.InstallDate = DateField(row, "InstallDate", kDate);
  device.DeviceType = device_type;
}

// Position of `marker` in `text` ignoring case, npos when absent.
std::size_t FindIgnoringCase(std::string_view text, std::string_view marker) {
  const std::size_t position = lib::SearchText(marker, text, lib::kSearchIgnoreCase);
  return position == 0 ? std::string_view::npos : position - 1;
}

struct DeviceLink {
  std::string wmi_class;  // of the device's own end
  std::string device_id;  // of its PnP entity end
};

std::optional<DeviceLink> ReadDeviceLink(const ValueRow& row) {
  constexpr std::string_view kNamespace = "CIMV2:";
  constexpr std::string_view kKey = ".DEVICEID";
  const std::string same = row.text("SameElement");
  const std::size_t class_start = FindIgnoringCase(same, kNamespace);
  const std::size_t class_end = FindIgnoringCase(same, kKey);
  if (class_start == std::string::npos || class_end == std::string::npos || class_end < class_start + kNamespace.size())
    return std::nullopt;

  // The id runs from after `.DeviceID="` to the closing quote, the last character.
  constexpr std::string_view kIdStart = ".DEVICEID=\"";
  const std::string system = row.text("SystemElement");
  const std::size_t key = FindIgnoringCase(system, kIdStart);
  if (key == std::string::npos) return std::nullopt;
  const std::size_t id_start = key + kIdStart.size();
  if (system.size() <= id_start || system.back() != '"') return std::nullopt;

  const std::size_t class_begin = class_start + kNamespace.size();
  return DeviceLink{same.substr(class_begin, class_end - class_begin),
                    system.substr(id_start, system.size() - 1 - id_start)};
}

}  // namespace

const ValueRow* MachineAddressRow(const sysinfo::ValueRows& rows) {
  const auto key = [](const ValueRow& row) {
    const std::string device = row.text("PNPDeviceID");
    const bool physical = !device.empty() && !IsSoftwareDevice(device);
    return std::make_tuple(!physical, device, row.text("DeviceID"), row.text("MACAddress"));
  };
  const ValueRow* chosen = nullptr;
  for (const ValueRow& row : rows)
    if (!row.isNull("MACAddress") && (chosen == nullptr || key(row) < key(*chosen))) chosen = &row;
  return chosen;
}

void ReadOperatingSystem(const ValueRow& row, contract::TMachineAudit& audit) {
  contract::TOperatingSystem& os = *audit.OperatingSystem;
  os.BuildNumber = row.text("BuildNumber");
  os.Description = row.text("Caption");
  os.ServicePack = row.text("CSDVersion");
  audit.Description = row.text("Description");
  os.LastBoot = DateField(row, "LastBootupTime", kDateTime);
  os.RegisteredUser = row.text("RegisteredUser");
  os.ProductCode = row.text("SerialNumber");
  os.Version = row.text("Version");
}

void ReadMotherboard(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.PrimaryBus = row.text("PrimaryBusType");
  audit.SecondaryBus = row.text("SecondaryBusType");
}

void ReadBios(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.BiosType = row.text("Manufacturer");
  audit.BiosReleaseDate = DateField(row, "ReleaseDate", kDateTime);
  audit.BiosVersion = row.text("SMBIOSBIOSVersion");
}

void ReadComputerSystem(const ValueRow& row, contract::TMachineAudit& audit) {
  audit.CurrentTimeZone = row.integer("CurrentTimeZone");
  audit.DomainName = row.text("Domain");
  audit.OperatingSystem->DomainRole = row.integer("DomainRole");
  audit.Make = row.text("Manufacturer");
  audit.Model = row.text("Model");
  audit.PartOfDomain = row.boolean("PartOfDomain");
  audit.TotalPhysicalMemory = row.int64("TotalPhysicalMemory");
  audit.UserName = row.text("UserName");
}

void ReadPnpDevice(const ValueRow& row, contract::TPNPDevice& device) {
  ReadDeviceFields(row, device, "qmPNPDevices");
  device.Description = row.text("Caption");
  device.WmiId = row.text("DeviceID");
  device.Make = row.text("Manufacturer");
}

void ReadSlot(const ValueRow& row, contract::TSlot& slot) {
  slot.CurrentUsage = row.integer("CurrentUsage");
  slot.SlotDesignation = row.text("SlotDesignation");
  slot.SupportsHotPlug = row.boolean("SupportsHotPlug");
  slot.Tag = row.text("Tag");
}

void ReadProcessor(const ValueRow& row, contract::TProcessor& processor) {
  ReadDeviceFields(row, processor, "qmProcessors");
  processor.AddressWidth = row.integer("AddressWidth");
  processor.Architecture = row.integer("Architecture");
  processor.WmiId = row.text("DeviceId");
  processor.ExtClock = row.integer("ExtClock");
  processor.L2CacheSize = row.integer("L2CacheSize");
  processor.Make = row.text("Manufacturer");
  processor.MaxClockSpeed = row.integer("MaxClockSpeed");
  processor.Description = row.text("Name");
  processor.ProcessorType = row.integer("ProcessorType");
  processor.Revision = row.integer("Revision");
}

void ReadVideoController(const ValueRow& row, contract::TVideoController& controller) {
  ReadDeviceFields(row, controller, "qmVideoControllers");
  controller.AdapterRAM = row.integer("AdapterRAM");
  controller.Description = row.text("Caption");
  controller.CurrentBitsPerPixel = row.integer("CurrentBitsPerPixel");
  controller.CurrentHorizontalResolution = row.integer("CurrentHorizontalResolution");
  controller.CurrentRefreshRate = row.integer("CurrentRefreshRate");
  controller.CurrentVerticalResolution = row.integer("CurrentVerticalResolution");
  controller.WmiId = row.text("PNPDeviceID");
}

void ReadDisk(const ValueRow& row, contract::TDisk& disk) {
  ReadDeviceFields(row, disk, "qmDisks");
  disk.Description = row.text("Caption");
  disk.CompressionMethod = row.text("CompressionMethod");
  disk.InterfaceType = row.text("InterfaceType");
  disk.Make = row.text("Manufacturer");
  disk.Partitions = row.integer("Partitions");
  disk.WmiId = row.text("PNPDeviceID");
  disk.DiskSize = row.int64("Size");
}

bool IsSoftwareAdapter(const ValueRow& row) { return IsSoftwareDevice(row.text("PNPDeviceID")); }

void ReadNetworkAdapter(const ValueRow& row, contract::TNetworkAdapter& adapter) {
  ReadDeviceFields(row, adapter, "qmNetworkAdapters");
  adapter.AdapterType = row.text("AdapterType");
  adapter.Description = row.text("Description");
  adapter.MACAddress = row.text("MACAddress");
  adapter.Make = row.text("Manufacturer");
  adapter.NetConnectionID = row.text("NetConnectionID");
  adapter.WmiId = row.text("PNPDeviceID");
}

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
  static constexpr std::array<std::string_view, 4> kListedClasses = {
      "Win32_NetworkAdapter", "Win32_DiskDrive", "Win32_Processor", "Win32_VideoController"};
  std::vector<std::string> ids;
  for (const ValueRow& row : links) {
    const std::optional<DeviceLink> link = ReadDeviceLink(row);
    if (link && std::find(kListedClasses.begin(), kListedClasses.end(), link->wmi_class) == kListedClasses.end())
      ids.push_back(link->device_id);
  }
  return ids;
}

}  // namespace vex::audit
