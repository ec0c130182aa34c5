// Win32_NetworkAdapter rows of this machine's network interfaces.
#pragma once

#include <vector>

#include "local/pnp_devices.h"
#include "machine_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// An adapter on a PCI or USB device carries that device's id as PNPDeviceID, so it keeps its id
// across reboots; virtual interfaces have none. Adapters on devices come first, in id order, so
// that the first MAC address is a hardware one.
ValueRows NetworkAdapterRows(const MachineFiles& files, const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
