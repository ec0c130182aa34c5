// Datasets of networks, the machines found on them, and the monitors that audit them. Network
// rows keep IsArchived nullable, so a live network is one whose flag is not 1.
#include "server/service/inventory/inventory_declarations.h"

namespace vex::service {

namespace {

// Each row gives a dataset name, the table it writes to (empty for read-only look-ups), a field
// spec that names the SELECT's columns in the same order, and the SQL. Monitors tests IsArchived =
// 0 directly, so a monitor whose flag is null is not listed, unlike a network. In
// NetworkMachinesToAudit, with only aIncludeManual = 1 just method-0 machines come back, oldest
// LastAudited after the never-audited ones. VerifyMonitorLogon joins the monitor to its live
// network and keeps only the lowest Id when several monitors share the name.
constexpr DatasetRow kNetworksDatasets[] = {
    {"Networks", "qmNetworks",
     "Id:i:k OwnerId:i:o ParentId:i LocationId:i Description:s255 RemoteName:s255 Authority:s255 UserName:s255 "
     "Password:s128 NetType:i RangeStart:i RangeEnd:i DisplayType:i Status:s50 Notes:s255",
     "SELECT Id, OwnerId, ParentId, LocationId, Description, RemoteName, Authority, UserName, Password, NetType, "
     "RangeStart, RangeEnd, DisplayType, Status, Notes FROM qmNetworks WHERE coalesce(IsArchived, 0) = 0"},
    {"NetworkMachinesSummary", "qmNetworkMachines",
     "Id:i:k NetworkId:i MachineId:i RemoteName:s255 MachineName:s127 Authority:s255 UserName:s255 "
     "UserRealName:s127 Contact:s100 Password:s50 AlertLevel:i Status:i AuditMethod:i LastAudited:t "
     "AlertStatus:i",
     "SELECT Id, NetworkId, MachineId, RemoteName, MachineName, Authority, UserName, UserRealName, Contact, "
     "Password, AlertLevel, Status, AuditMethod, LastAudited, AlertStatus FROM qmNetworkMachinesSummary"},
    // Manual audits are method 0, networked 1 and 2, snapshots 3 and 4; machines never audited first.
    {"NetworkMachinesToAudit", "", "RemoteName:s255 LastAudited:t",
     "SELECT RemoteName, LastAudited FROM qmNetworkMachinesSummary WHERE NetworkId = :aNetworkId "
     "AND ((:aIncludeManual = 1 AND AuditMethod = 0) OR (:aIncludeNetworked = 1 AND AuditMethod IN (1, 2)) "
     "OR (:aIncludeSnapshots = 1 AND AuditMethod IN (3, 4))) ORDER BY LastAudited ASC NULLS FIRST"},
    {"Monitors", "qmMonitors",
     "Id:i:k NetworkId:i:r MachineName:s128:r TimeZoneOffset:i:r MonitorURL:s1024 SnapshotDir:s1024 "
     "AuditNetwork:b:r AuditPeriod:i:r ScanNew:b:r ScanUnaudited:b:r ScanExisting:b:r ScanMon:i:r MonStart:i:r "
     "MonStop:i:r ScanTue:i:r TueStart:i:r TueStop:i:r ScanWed:i:r WedStart:i:r WedStop:i:r ScanThu:i:r "
     "ThuStart:i:r ThuStop:i:r ScanFri:i:r FriStart:i:r FriStop:i:r ScanSat:i:r SatStart:i:r SatStop:i:r "
     "ScanSun:i:r SunStart:i:r SunStop:i:r ThreadMax:i:r",
     "SELECT Id, NetworkId, MachineName, TimeZoneOffset, MonitorURL, SnapshotDir, AuditNetwork, AuditPeriod, "
     "ScanNew, ScanUnaudited, ScanExisting, ScanMon, MonStart, MonStop, ScanTue, TueStart, TueStop, ScanWed, "
     "WedStart, WedStop, ScanThu, ThuStart, ThuStop, ScanFri, FriStart, FriStop, ScanSat, SatStart, SatStop, "
     "ScanSun, SunStart, SunStop, ThreadMax FROM qmMonitors WHERE IsArchived = 0"},
    // Read by the monitor's logon on the server; SessionId never leaves it.
    {"VerifyMonitorLogon", "",
     "Id:i:k NetworkId:i MachineName:s128 TimeZoneOffset:i MonitorURL:s1024 SnapshotDir:s1024 AuditNetwork:b "
     "AuditPeriod:i ScanNew:b ScanUnaudited:b ScanExisting:b ScanMon:i MonStart:i MonStop:i ScanTue:i "
     "TueStart:i TueStop:i ScanWed:i WedStart:i WedStop:i ScanThu:i ThuStart:i ThuStop:i ScanFri:i FriStart:i "
     "FriStop:i ScanSat:i SatStart:i SatStop:i ScanSun:i SunStart:i SunStop:i ThreadMax:i SessionId:i "
     "LocationId:i Description:s255 RemoteName:s255 Authority:s255 UserName:s255 Password:s128 NetType:i "
     "RangeStart:i RangeEnd:i DisplayType:i",
     "SELECT m.Id, m.NetworkId, m.MachineName, m.TimeZoneOffset, m.MonitorURL, m.SnapshotDir, m.AuditNetwork, "
     "m.AuditPeriod, m.ScanNew, m.ScanUnaudited, m.ScanExisting, m.ScanMon, m.MonStart, m.MonStop, m.ScanTue, "
     "m.TueStart, m.TueStop, m.ScanWed, m.WedStart, m.WedStop, m.ScanThu, m.ThuStart, m.ThuStop, m.ScanFri, "
     "m.FriStart, m.FriStop, m.ScanSat, m.SatStart, m.SatStop, m.ScanSun, m.SunStart, m.SunStop, m.ThreadMax, "
     "m.SessionId, n.LocationId, n.Description, n.RemoteName, n.Authority, n.UserName, n.Password, n.NetType, "
     "n.RangeStart, n.RangeEnd, n.DisplayType FROM qmMonitors m JOIN qmNetworks n ON n.Id = m.NetworkId "
     "WHERE m.IsArchived = 0 AND coalesce(n.IsArchived, 0) = 0 AND m.NetworkId = :aNetworkId "
     "AND m.MachineName = :aMonitorName ORDER BY m.Id LIMIT 1"},
};

}  // namespace

// Hands out a view of the static array, so the rows live for the whole program and are never
// copied; InventoryDeclarations passes it as the second of its three dataset spans.
std::span<const DatasetRow> NetworkDatasets() { return kNetworksDatasets; }

}  // namespace vex::service
