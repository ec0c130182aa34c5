// The single-row classes of a machine: computer system, its product, operating system, BIOS
// and motherboard.
#pragma once

#include <string>
#include <vector>

#include "local/pnp_devices.h"
#include "machine_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// The host name up to its first dot, as WMI names a computer.
std::string ComputerName(const MachineFiles& files);

ValueRow ComputerSystemRow(const MachineFiles& files);
ValueRow ComputerSystemProductRow(const MachineFiles& files);
ValueRow OperatingSystemRow(const MachineFiles& files);
ValueRow BiosRow(const MachineFiles& files);
ValueRow MotherboardRow(const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
