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
std::string computerName(const RootFiles& files);

ValueRow computerSystemRow(const RootFiles& files);
ValueRow computerSystemProductRow(const RootFiles& files);
ValueRow operatingSystemRow(const RootFiles& files);
ValueRow biosRow(const RootFiles& files);
ValueRow motherboardRow(const std::vector<PnpDevice>& devices);

}  // namespace vex::sysinfo
