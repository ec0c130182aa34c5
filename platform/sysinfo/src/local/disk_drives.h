// Win32_DiskDrive rows of this machine's disks.
#pragma once

#include <vector>

#include "local/pnp_devices.h"
#include "machine_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// A disk's PNPDeviceID is "DISK\" and its udev serial, else its WWN, else the serial or WWN sysfs
// shows, else its bus path: what stays the same across reboots while device names may not.
ValueRows DiskDriveRows(const MachineFiles& files, const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
