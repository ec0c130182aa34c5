// The plug-and-play devices of this machine: every PCI and USB device, with an id that stays the
// same across reboots (ids and bus address for PCI, ids and serial or port path for USB).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

struct PnpDevice {
  std::string id;         // PCI\VEN_vvvv&DEV_dddd&SUBSYS_ssssvvvv&REV_rr\<address>, USB\VID_vvvv&PID_pppp\<serial or port>
  std::string caption;
  std::string make;
  std::string sysfsPath;  // resolved, relative to the root
  unsigned pciBaseClass = 0;
  bool isUsb = false;
};

// PCI devices in bus address order, then USB devices in port order.
std::vector<PnpDevice> ListPnpDevices(const MachineFiles& files);

// The device at or above a resolved sysfs path (a network interface's or a disk's parent);
// nullptr when the path lies on no listed device.
const PnpDevice* OwningDevice(const std::vector<PnpDevice>& devices, std::string_view sysfsPath);

bool IsDisplayController(const PnpDevice& device);

// Win32_PnPEntity rows, and Win32_VideoController rows for the display controllers.
ValueRows PnpEntityRows(const std::vector<PnpDevice>& devices);
ValueRows VideoControllerRows(const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
