/*
 * Maps each audit query to the WMI class whose rows answer it, and decides which rows of that
 * class the query keeps, as the query's WQL condition would. The fake transport filters its stored
 * rows through Selects.
 */
#include "vex/sysinfo/audit_query.h"

#include <algorithm>

#include "object_path.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {

std::string_view WmiClass(AuditQuery query) {
  // Several queries share a class and differ only in the rows Selects keeps; MAC addresses and
  // network adapters both read Win32_NetworkAdapter.
  switch (query) {
    case AuditQuery::MacAddresses:
    case AuditQuery::NetworkAdapters: return "Win32_NetworkAdapter";
    case AuditQuery::ComputerName:
    case AuditQuery::ComputerSystem: return "Win32_ComputerSystem";
    case AuditQuery::Motherboard: return "Win32_MotherboardDevice";
    case AuditQuery::Bios: return "Win32_BIOS";
    case AuditQuery::OperatingSystem: return "Win32_OperatingSystem";
    case AuditQuery::PnpEntities: return "Win32_PnPEntity";
    case AuditQuery::Processors: return "Win32_Processor";
    case AuditQuery::VideoControllers: return "Win32_VideoController";
    case AuditQuery::SystemSlots: return "Win32_SystemSlot";
    case AuditQuery::DiskDrives: return "Win32_DiskDrive";
    case AuditQuery::PnpDeviceLinks: return "Win32_PnpDevice";
    case AuditQuery::UserAccount: return "Win32_UserAccount";
    case AuditQuery::ComputerSystemProduct: return "Win32_ComputerSystemProduct";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// String comparisons ignore case, as WQL's do.
bool Selects(const QueryRequest& request, const ValueRow& row) {
  switch (request.query) {
    case AuditQuery::MacAddresses: return !row.IsNull("MACAddress");
    case AuditQuery::NetworkAdapters:
    case AuditQuery::VideoControllers:
    case AuditQuery::DiskDrives: return !row.IsNull("PNPDeviceID");
    case AuditQuery::PnpEntities: {
      // Each wanted id is an escaped object path key; it is unescaped before being compared with
      // the row's plain DeviceID. An empty deviceIds list selects no entity.
      const std::string id = row.Text("DeviceID");
      return std::any_of(request.deviceIds.begin(), request.deviceIds.end(),
                         [&](const std::string& wanted) { return lib::SameText(UnescapeObjectPathKey(wanted), id); });
    }
    case AuditQuery::UserAccount: return lib::SameText(row.Text("Caption"), request.userName);
    // Queries without a condition keep every row of their class.
    default: return true;
  }
}

}  // namespace vex::sysinfo
