// Win32_Processor rows: one per physical package, as WMI counts processors, with DeviceID
// "CPU<n>" for the package's physical id n.
#pragma once

#include <vector>

#include "machine_files.h"
#include "local/smbios.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

ValueRows ProcessorRows(const MachineFiles& files, const std::vector<SmbiosStructure>& smbios);

}  // namespace vex::sysinfo
