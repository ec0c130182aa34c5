// Datasets of alerts and of the rules that handle them.
#include "server/service/inventory/inventory_declarations.h"

namespace vex::service {

namespace {

// Alerts reads the table directly. AlertSummary comes from the qmAlertSummary view, which adds
// MachineName and WmiId. AlertsToSend lists unsent alerts (Sent = 0) that belong to no machine or
// to a live one; the left join keeps machine-less alerts with a null MachineName. AlertHandlers
// reads the rules in qmAlertIgnores, exposes ItemDescription as Description, and keeps rules
// without a machine the same way.
constexpr DatasetRow kAlertsDatasets[] = {
    {"Alerts", "qmAlerts",
     "Id:i:kr MachineId:i ItemId:i ItemType:s50:r ItemDescription:s255:r AlertType:i:r OldValue:s255 "
     "NewValue:s255 ValueType:i AlertTimeInfo:t:r Email:s255 SMS:s30 Sent:b:r RemindMe:t IsSuppressed:b:r",
     "SELECT Id, MachineId, ItemId, ItemType, ItemDescription, AlertType, OldValue, NewValue, ValueType, "
     "AlertTimeInfo, Email, SMS, Sent, RemindMe, IsSuppressed FROM qmAlerts"},
    {"AlertSummary", "qmAlerts",
     "Id:i:k MachineId:i MachineName:s127 ItemId:i ItemType:s50 ItemDescription:s255 AlertType:i OldValue:s255 "
     "NewValue:s255 ValueType:i AlertTimeInfo:t Email:s255 SMS:s30 Sent:b RemindMe:t IsSuppressed:b WmiId:s255",
     "SELECT Id, MachineId, MachineName, ItemId, ItemType, ItemDescription, AlertType, OldValue, NewValue, "
     "ValueType, AlertTimeInfo, Email, SMS, Sent, RemindMe, IsSuppressed, WmiId FROM qmAlertSummary"},
    {"AlertsToSend", "qmAlerts",
     "MachineName:s127 Id:i:k MachineId:i ItemId:i ItemType:s50 ItemDescription:s255 AlertType:i OldValue:s255 "
     "NewValue:s255 ValueType:i AlertTimeInfo:t Email:s255 SMS:s30 Sent:b RemindMe:t IsSuppressed:b",
     "SELECT m.MachineName, a.Id, a.MachineId, a.ItemId, a.ItemType, a.ItemDescription, a.AlertType, a.OldValue, "
     "a.NewValue, a.ValueType, a.AlertTimeInfo, a.Email, a.SMS, a.Sent, a.RemindMe, a.IsSuppressed "
     "FROM qmAlerts a LEFT JOIN qmMachines m ON m.Id = a.MachineId "
     // A reminder is sent once its date has come, not before.
     "WHERE a.Sent = 0 AND (a.MachineId IS NULL OR m.IsArchived = 0) "
     "AND (a.RemindMe IS NULL OR a.RemindMe <= LOCALTIMESTAMP)"},
    {"AlertHandlers", "qmAlertIgnores",
     "Id:i:k AlertType:i:r MachineId:i MachineName:s127 WmiId:s255 ItemType:s64 AutoChange:b:r "
     "Description:s255",
     "SELECT r.Id, r.AlertType, r.MachineId, m.MachineName, r.WmiId, r.ItemType, r.AutoChange, "
     "r.ItemDescription AS Description FROM qmAlertIgnores r LEFT JOIN qmMachines m ON m.Id = r.MachineId "
     "WHERE r.MachineId IS NULL OR m.IsArchived = 0"},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const DatasetRow> AlertDatasets() { return kAlertsDatasets; }

}  // namespace vex::service
