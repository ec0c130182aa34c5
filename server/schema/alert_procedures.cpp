// Reminders of appointments and the alert status of machines.
#include "server/schema/procedures.h"

namespace vex::schema {

// One statement each, so each is one transaction by itself.

void qm_AddAppointmentAlerts(data::Connection& db) {
  // The owner's now is UTC less the owner's offset (UTC minus local time, in minutes). An
  // appointment without description is reminded with an empty text, as the column needs one.
  db.Execute(
          "INSERT INTO qmAlerts (ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo,"
          " Email, SMS, Sent)"
          " SELECT a.Id, 'qmAppointments', coalesce(a.Description, ''), 3, a.StartDate,"
          " c.Email, c.MobilePhone, 0"
          " FROM qmAppointments a"
          " JOIN qmUserConfigs u ON u.ProfileId = a.OwnerId"
          " JOIN qmContacts c ON c.Id = u.ProfileId"
          " WHERE a.Reminder = 1"
          " AND (now() AT TIME ZONE 'UTC') - make_interval(mins => u.TimeZoneOffset)"
          " BETWEEN a.StartDate - make_interval(mins => a.Notice)"
          " AND a.EndDate - make_interval(mins => a.Notice)"
          " AND NOT EXISTS (SELECT 1 FROM qmAlerts x"
          " WHERE x.ItemType = 'qmAppointments' AND x.AlertType = 3 AND x.ItemId = a.Id)");
}

void qm_UpdateMachineStatus(data::Connection& db, int machineId) {
  db.Execute(
          "WITH s AS (SELECT CASE WHEN EXISTS (SELECT 1 FROM qmAlerts WHERE MachineId = $1)"
          " THEN 1 ELSE 0 END AS Status)"
          " UPDATE qmMachines SET AlertStatus = s.Status FROM s"
          " WHERE Id = $1 AND AlertStatus <> s.Status",
          {machineId});
}

}  // namespace vex::schema
