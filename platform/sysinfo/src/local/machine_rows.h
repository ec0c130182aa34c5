// The single-row classes of a machine: computer system, its product, operating system, BIOS
// and motherboard.
#pragma once

#include <string>
#include <vector>

#include "local/pnp_devices.h"
#include "local/root_files.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// The host name up to its first dot, as WMI names a computer.
std::string ComputerName(const RootFiles& files);

ValueRow ComputerSystemRow(const RootFiles& files);
ValueRow ComputerSystemProductRow(const RootFiles& files);
ValueRow OperatingSystemRow(const RootFiles& files);
ValueRow BiosRow(const RootFiles& files);
ValueRow MotherboardRow(const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
