// Commands of networks, the machines on them, monitors, alerts and alert rules.
#include "server/service/inventory/inventory_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr std::string_view kNetworkColumns =
    "ParentId LocationId Description RemoteName Authority UserName Password NetType RangeStart RangeEnd "
    "DisplayType Status Notes";

constexpr std::string_view kMonitorColumns =
    "NetworkId MachineName MonitorURL SnapshotDir AuditNetwork AuditPeriod ScanNew ScanUnaudited ScanExisting "
    "ScanMon MonStart MonStop ScanTue TueStart TueStop ScanWed WedStart WedStop ScanThu ThuStart ThuStop ScanFri "
    "FriStart FriStop ScanSat SatStart SatStop ScanSun SunStart SunStop ThreadMax";

constexpr CommandRow kNetworksCommands[] = {
    {"Insert_Networks", kInsert, "qmNetworks",
     "OwnerId ParentId LocationId Description RemoteName Authority UserName Password NetType RangeStart RangeEnd "
     "DisplayType Status Notes"},
    {"Update_Networks", kUpdate, "qmNetworks", kNetworkColumns},
    {"Delete_Networks", kArchive, "qmNetworks", ""},
    // The connections' list never carries their password to the client: an update keeps it.
    {"Update_NetworkMachinesSummary", kUpdate, "qmNetworkMachines",
     "NetworkId MachineId RemoteName Authority UserName AlertLevel Status"},
    {"Delete_NetworkMachinesSummary", kArchive, "qmNetworkMachines", ""},
    {"Insert_Monitors", kInsert, "qmMonitors", "TimeZoneOffset NetworkId MachineName MonitorURL SnapshotDir "
     "AuditNetwork AuditPeriod ScanNew ScanUnaudited ScanExisting ScanMon MonStart MonStop ScanTue TueStart TueStop "
     "ScanWed WedStart WedStop ScanThu ThuStart ThuStop ScanFri FriStart FriStop ScanSat SatStart SatStop ScanSun "
     "SunStart SunStop ThreadMax"},
    {"Update_Monitors", kUpdate, "qmMonitors", kMonitorColumns},
    {"Delete_Monitors", kArchive, "qmMonitors", ""},
    {"Update_Alerts", kUpdate, "qmAlerts",
     "MachineId ItemId ItemType ItemDescription AlertType OldValue NewValue ValueType AlertTimeInfo Email SMS Sent "
     "RemindMe IsSuppressed"},
    {"Delete_AlertHandlers", kDelete, "qmAlertIgnores", ""},
    // A reminder is obsolete once the appointment's end less its notice has passed in the
    // owner's time (UTC less the owner's offset).
    {"DeleteObsoleteAlerts", kStatement, "qmAlerts",
     "DELETE FROM qmAlerts a USING qmAppointments p JOIN qmUserConfigs u ON u.ProfileId = p.OwnerId "
     "WHERE a.AlertType = 3 AND a.ItemType = 'qmAppointments' AND a.ItemId = p.Id "
     "AND p.EndDate - make_interval(mins => coalesce(p.Notice, 0)) "
     "< (now() AT TIME ZONE 'UTC') - make_interval(mins => u.TimeZoneOffset)"},
};

}  // namespace

std::span<const CommandRow> NetworkAndAlertCommands() { return kNetworksCommands; }

}  // namespace vex::service
