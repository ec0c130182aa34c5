/*
 * Lists the machine's disks under sys/block and builds one Win32_DiskDrive row for each. Caption
 * and interface come partly from the PnP device whose sysfs path holds the disk. The identity
 * comes from udev properties and sysfs attributes in a fixed order of preference. Size comes from
 * the sector count, and partitions from the block folder's entries.
 */
#include "local/disk_drives.h"

#include <algorithm>

#include "text_util.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

constexpr std::string_view kScsiRomType = "5";  // optical drives are no disks
constexpr std::int64_t kSectorSize = 512;        // sysfs counts sizes in 512-byte sectors

// The udev database stores properties as lines "E:NAME=value". The first line with the name wins,
// and a missing property gives empty text.
std::string UdevProperty(const std::string& udevData, std::string_view name) {
  const std::string prefix = "E:" + std::string(name) + "=";
  for (const std::string_view line : SplitLines(udevData))
    if (line.starts_with(prefix)) return std::string(lib::Trim(line.substr(prefix.size())));
  return {};
}

std::string StableDiskId(const MachineFiles& files, const std::string& folder, const std::string& sysfsPath) {
  // The dev file holds the disk's major and minor numbers, which name its udev database file.
  const std::string udevData = files.Read("run/udev/data/b" + files.ReadValue(folder + "dev"));
  // All six candidates are read before the first non-empty one is taken, in the order udev serial,
  // udev WWN, then the sysfs serial and wwid files.
  for (const std::string& candidate :
       {UdevProperty(udevData, "ID_SERIAL"), UdevProperty(udevData, "ID_WWN"), files.ReadValue(folder + "serial"),
        files.ReadValue(folder + "device/serial"), files.ReadValue(folder + "wwid"), files.ReadValue(folder + "device/wwid")})
    if (!candidate.empty()) return candidate;
  constexpr std::string_view kDevices = "sys/devices/";
  // Last resort: the resolved sysfs path without its "sys/devices/" prefix, which stays the same
  // while the disk keeps its bus position.
  return sysfsPath.starts_with(kDevices) ? sysfsPath.substr(kDevices.size()) : sysfsPath;
}

std::string InterfaceType(const PnpDevice* owner, const std::string& sysfsPath) {
  if (owner && owner->isUsb) return "USB";
  // A disk with "/ata" in its sysfs path reports IDE; every other disk not owned by a USB device
  // reports SCSI.
  if (sysfsPath.find("/ata") != std::string::npos) return "IDE";
  return "SCSI";
}

std::int64_t PartitionCount(const MachineFiles& files, const std::string& folder) {
  const auto entries = files.List(folder);
  // Partitions show as subfolders holding a "partition" file; for example, sda1 and sda2 under sda
  // give 2.
  return std::count_if(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return files.Exists(folder + entry + "/partition"); });
}

ValueRow DiskRow(const MachineFiles& files, const std::vector<PnpDevice>& devices, const std::string& name) {
  const std::string folder = "sys/block/" + name + "/";
  const std::string sysfsPath = files.Resolve(folder);
  const PnpDevice* owner = OwningDevice(devices, sysfsPath);
  std::string caption = files.ReadValue(folder + "device/model");
  // The caption falls back from the model to the owning device's caption, then to the block name,
  // so it is never empty.
  if (caption.empty() && owner) caption = owner->caption;
  if (caption.empty()) caption = name;
  const std::string vendor = files.ReadValue(folder + "device/vendor");

  ValueRow row;
  row.Set("Caption", caption);
  row.Set("DeviceID", "/dev/" + name);
  row.Set("InterfaceType", InterfaceType(owner, sysfsPath));
  // virtio gives a numeric vendor id here, not a name
  if (!vendor.empty() && !vendor.starts_with("0x")) row.Set("Manufacturer", vendor);
  row.Set("Partitions", PartitionCount(files, folder));
  row.Set("PNPDeviceID", "DISK\\" + StableDiskId(files, folder, sysfsPath));
  // sysfs counts 512-byte sectors, so 2097152 sectors give 1073741824 bytes; a missing or
  // unparsable size gives 0.
  row.Set("Size", lib::ParseInt64(files.ReadValue(folder + "size")).value_or(0) * kSectorSize);
  return row;
}

}  // namespace

ValueRows DiskDriveRows(const MachineFiles& files, const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const std::string& name : files.List("sys/block")) {
    const std::string folder = "sys/block/" + name + "/";
    // Loop, RAM and device-mapper devices have no device behind them.
    if (!files.Exists(folder + "device") || files.ReadValue(folder + "device/type") == kScsiRomType) continue;
    rows.push_back(DiskRow(files, devices, name));
  }
  return rows;
}

}  // namespace vex::sysinfo
