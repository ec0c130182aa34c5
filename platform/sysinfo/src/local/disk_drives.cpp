#include "local/disk_drives.h"

#include <algorithm>

#include "text_util.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

constexpr std::string_view kScsiRomType = "5";  // optical drives are no disks
constexpr std::int64_t kSectorSize = 512;        // sysfs counts sizes in 512-byte sectors

std::string udevProperty(const std::string& udevData, std::string_view name) {
  const std::string prefix = "E:" + std::string(name) + "=";
  for (const std::string_view line : splitLines(udevData))
    if (line.starts_with(prefix)) return std::string(lib::Trim(line.substr(prefix.size())));
  return {};
}

std::string stableDiskId(const RootFiles& files, const std::string& folder, const std::string& sysfsPath) {
  const std::string udevData = files.read("run/udev/data/b" + files.readValue(folder + "dev"));
  for (const std::string& candidate :
       {udevProperty(udevData, "ID_SERIAL"), udevProperty(udevData, "ID_WWN"), files.readValue(folder + "serial"),
        files.readValue(folder + "device/serial"), files.readValue(folder + "wwid"), files.readValue(folder + "device/wwid")})
    if (!candidate.empty()) return candidate;
  constexpr std::string_view kDevices = "sys/devices/";
  return sysfsPath.starts_with(kDevices) ? sysfsPath.substr(kDevices.size()) : sysfsPath;
}

std::string interfaceType(const PnpDevice* owner, const std::string& sysfsPath) {
  if (owner && owner->isUsb) return "USB";
  if (sysfsPath.find("/ata") != std::string::npos) return "IDE";
  return "SCSI";
}

std::int64_t partitionCount(const RootFiles& files, const std::string& folder) {
  const auto entries = files.list(folder);
  return std::count_if(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return files.exists(folder + entry + "/partition"); });
}

ValueRow diskRow(const RootFiles& files, const std::vector<PnpDevice>& devices, const std::string& name) {
  const std::string folder = "sys/block/" + name + "/";
  const std::string sysfsPath = files.resolve(folder);
  const PnpDevice* owner = owningDevice(devices, sysfsPath);
  std::string caption = files.readValue(folder + "device/model");
  if (caption.empty() && owner) caption = owner->caption;
  if (caption.empty()) caption = name;
  const std::string vendor = files.readValue(folder + "device/vendor");

  ValueRow row;
  row.set("Caption", caption);
  row.set("DeviceID", "/dev/" + name);
  row.set("InterfaceType", interfaceType(owner, sysfsPath));
  // virtio gives a numeric vendor id here, not a name
  if (!vendor.empty() && !vendor.starts_with("0x")) row.set("Manufacturer", vendor);
  row.set("Partitions", partitionCount(files, folder));
  row.set("PNPDeviceID", "DISK\\" + stableDiskId(files, folder, sysfsPath));
  row.set("Size", lib::ParseInt64(files.readValue(folder + "size")).value_or(0) * kSectorSize);
  return row;
}

}  // namespace

ValueRows diskDriveRows(const RootFiles& files, const std::vector<PnpDevice>& devices) {
  ValueRows rows;
  for (const std::string& name : files.list("sys/block")) {
    const std::string folder = "sys/block/" + name + "/";
    // Loop, RAM and device-mapper devices have no device behind them.
    if (!files.exists(folder + "device") || files.readValue(folder + "device/type") == kScsiRomType) continue;
    rows.push_back(diskRow(files, devices, name));
  }
  return rows;
}

}  // namespace vex::sysinfo
