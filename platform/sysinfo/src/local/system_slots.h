// Win32_SystemSlot rows from the SMBIOS system slot structures; none when SMBIOS is unreadable.
#pragma once

#include <vector>

#include "local/smbios.h"
#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

ValueRows SystemSlotRows(const std::vector<SmbiosStructure>& smbios);

}  // namespace vex::sysinfo
