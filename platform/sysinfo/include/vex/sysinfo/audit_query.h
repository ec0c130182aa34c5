// The fixed set of inventory queries a machine audit makes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// Each value is the audit's step number, which the audit records as the network status when the
// query fails.
enum class AuditQuery {
  MacAddresses = 1,           // Win32_NetworkAdapter rows with a MACAddress
  ComputerName = 2,           // Win32_ComputerSystem
  Motherboard = 3,            // Win32_MotherboardDevice
  Bios = 4,                   // Win32_BIOS
  ComputerSystem = 5,         // Win32_ComputerSystem
  OperatingSystem = 6,        // Win32_OperatingSystem
  PnpEntities = 7,            // Win32_PnPEntity rows whose DeviceID is one of deviceIds
  Processors = 8,             // Win32_Processor
  NetworkAdapters = 9,        // Win32_NetworkAdapter rows with a PNPDeviceID
  VideoControllers = 10,      // Win32_VideoController rows with a PNPDeviceID
  SystemSlots = 11,           // Win32_SystemSlot
  DiskDrives = 12,            // Win32_DiskDrive rows with a PNPDeviceID
  PnpDeviceLinks = 13,        // Win32_PnpDevice: SameElement and SystemElement object paths
  UserAccount = 14,           // Win32_UserAccount rows whose Caption is userName
  ComputerSystemProduct = 16  // Win32_ComputerSystemProduct
};

struct QueryRequest {
  AuditQuery query;
  // PnpEntities: the device ids as the SystemElement paths of the links give them, with the
  // object path's escaping (a backslash doubled, a double quote after a backslash).
  std::vector<std::string> deviceIds{};
  // UserAccount: the user name as ComputerSystem's UserName gives it.
  std::string userName{};
};

// The WMI class a query reads.
std::string_view WmiClass(AuditQuery query);

// The query's condition: true when the row belongs to the answer.
bool Selects(const QueryRequest& request, const ValueRow& row);

}  // namespace vex::sysinfo
