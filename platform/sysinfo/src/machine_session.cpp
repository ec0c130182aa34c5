/*
 * Answers each query by building every row of its class from the machine's files and keeping the
 * rows the request selects. Hardware is scanned on first need and kept for the session, and the
 * software tree is built once by DpkgSoftwareTree. Later queries reuse both, so each query of one
 * audit sees the same devices and packages.
 */
#include "machine_session.h"

#include "local/device_links.h"
#include "local/disk_drives.h"
#include "local/dpkg_software.h"
#include "local/machine_rows.h"
#include "local/network_adapters.h"
#include "local/processors.h"
#include "local/system_slots.h"
#include "local/user_accounts.h"

namespace vex::sysinfo {

ValueRows MachineSession::Query(const QueryRequest& request) {
  ValueRows answer;
  // ClassRows returns its rows by value, so moving them out leaves the cached hardware untouched.
  for (ValueRow& row : ClassRows(request.query))
    if (Selects(request, row)) answer.push_back(std::move(row));
  return answer;
}

ValueRows MachineSession::ClassRows(AuditQuery query) {
  const MachineFiles& files = *files_;
  switch (query) {
    // Each pair of cases here gives the same rows to two queries.
    case AuditQuery::MacAddresses:
    case AuditQuery::NetworkAdapters: return Devices().networkAdapters;
    case AuditQuery::ComputerName:
    case AuditQuery::ComputerSystem: return {ComputerSystemRow(files)};
    case AuditQuery::Motherboard: return {MotherboardRow(Devices().pnpDevices)};
    case AuditQuery::Bios: return {BiosRow(files)};
    case AuditQuery::OperatingSystem: return {OperatingSystemRow(files)};
    case AuditQuery::PnpEntities: return PnpEntityRows(Devices().pnpDevices);
    case AuditQuery::Processors: return Devices().processors;
    case AuditQuery::VideoControllers: return VideoControllerRows(Devices().pnpDevices);
    case AuditQuery::SystemSlots: return SystemSlotRows(Devices().smbios);
    case AuditQuery::DiskDrives: return Devices().diskDrives;
    case AuditQuery::PnpDeviceLinks: {
      const Hardware& devices = Devices();
      return DeviceLinkRows(ComputerName(files),
                            {devices.pnpDevices, devices.networkAdapters, devices.diskDrives, devices.processors});
    }
    case AuditQuery::UserAccount: return UserAccountRows(files);
    case AuditQuery::ComputerSystemProduct: return {ComputerSystemProductRow(files)};
  }
  // Reached only for a query value that no case lists.
  return {};
}

const MachineSession::Hardware& MachineSession::Devices() {
  if (!hardware_) {
    const MachineFiles& files = *files_;
    // The fields are filled in this order because later scans use earlier ones: adapters and disks
    // take the PnP list, and processors take the SMBIOS structures.
    Hardware& scan = hardware_.emplace();
    scan.pnpDevices = ListPnpDevices(files);
    scan.smbios = ParseSmbiosTable(files.Read("sys/firmware/dmi/tables/DMI"));
    scan.networkAdapters = NetworkAdapterRows(files, scan.pnpDevices);
    scan.diskDrives = DiskDriveRows(files, scan.pnpDevices);
    scan.processors = ProcessorRows(files, scan.smbios);
  }
  return *hardware_;
}

RegistryTree& MachineSession::SoftwareKeys() {
  if (!software_) software_ = DpkgSoftwareTree(*files_);
  return *software_;
}

}  // namespace vex::sysinfo
