/*
 * Fills a catalogue with generated rows in SQL: help calls through FillHelpcalls, then messages,
 * machines and alerts. Each insert ties its rows to rows made before it by adding n modulo a count
 * to that table's smallest Id. The order of calls matters: messages need the help calls, and
 * alerts need the machines and the devices, disks and installs they point at.
 */
#include "bench/pages/page_catalog.h"

#include "bench/helpdesk/helpcall_scene.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

namespace {

constexpr int kCustomerContacts = 9'000;
constexpr int kCustomerOrganizations = 1'000;
// Devices, disks and installs the alerts name, each on its own machine.
constexpr int kAlertedItems = 1'000;

// Every tenth message gets folder -2 and the rest -1. Every third one gets call min(Id) + n %
// calls, and the others get NULL because the CASE has no ELSE. For example, n = 6 goes to folder
// -1 and call min(Id) + 6. Status runs through 0 to 3.
void FillMessages(const std::string& catalog, int messages, int calls) {
  QueryValue(catalog,
             "INSERT INTO qmMessages (FolderId, HelpcallId, DateSent, DateReceived, Sender, Recipients, Subject, "
             "Body, Status, MsgId) SELECT CASE WHEN n % 10 = 0 THEN -2 ELSE -1 END, CASE WHEN n % 3 = 0 THEN "
             "(SELECT min(Id) FROM qmHelpcalls) + n % " + std::to_string(calls) + " END, "
             "timestamp '2024-01-01' + n * interval '5 minutes', timestamp '2024-01-01' + n * interval '5 minutes' "
             "+ interval '1 minute', 'sender' || n % 1000 || '@example.org', 'desk@example.org', 'Message ' || n, "
             "repeat('body ', 40), n % 4, '<' || n || '@example.org>' FROM generate_series(1, " +
                 std::to_string(messages) + ") n");
}

void FillMachines(const std::string& catalog, int machines) {
  // Names come from an md5 prefix of n, so ordering by name does not follow Id order.
  QueryValue(catalog,
             "INSERT INTO qmMachines (MachineName, IsAudited, OperatingSystem, Make, Model, UserName, Description, "
             "TotalPhysicalMemory, LastAudited) SELECT 'pc-' || substr(md5(n::text), 1, 12), 1, 'Linux', 'Make ' || "
             "n % 20, 'Model ' || n % 50, 'user' || n, 'Machine ' || n, 8589934592, timestamp '2024-01-01' + n * "
             "interval '1 minute' FROM generate_series(1, " + std::to_string(machines) + ") n");
}

// Alert kind follows n. For example, n = 5 gives a device alert (type qmPNPDevices, AlertType 2)
// on machine min(Id) + 5 % machines. n = 10 gives a reminder with no machine, ItemId 10 and
// AlertType 3.
void FillAlerts(const std::string& catalog, int alerts, int machines) {
  const std::string items = std::to_string(kAlertedItems), spread = std::to_string(machines);
  QueryValue(catalog, "INSERT INTO qmPNPDevices (DeviceType, Description, WmiId, MachineId) SELECT 'Modem', "
                      "'Device ' || n, 'dev-' || n, (SELECT min(Id) FROM qmMachines) + n % " + spread +
                          " FROM generate_series(1, " + items + ") n");
  // One disk row for each device inserted just above.
  QueryValue(catalog, "INSERT INTO qmDisks (PNPDeviceId, DiskSize) SELECT Id, 500000000000 FROM qmPNPDevices");
  QueryValue(catalog, "INSERT INTO qmSoftware (Product, Version) VALUES ('Office', '1')");
  // Every install names the one software row inserted before it.
  QueryValue(catalog, "INSERT INTO qmMachinesSoftware (Description, WmiId, MachineId, SoftwareId) SELECT "
                      "'Install ' || n, 'sw-' || n, (SELECT min(Id) FROM qmMachines) + n % " + spread +
                          ", (SELECT min(Id) FROM qmSoftware) FROM generate_series(1, " + items + ") n");
  // One alert in ten is an appointment's reminder, which names no machine.
  QueryValue(catalog,
             "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, OldValue, NewValue, "
             "AlertTimeInfo, Sent) SELECT CASE WHEN n % 10 <> 0 THEN m END, CASE WHEN n % 10 = 0 THEN n WHEN n % 4 = 0 "
             "THEN m WHEN n % 4 = 1 THEN (SELECT min(Id) FROM qmPNPDevices) + n % " + items + " WHEN n % 4 = 2 THEN "
             "(SELECT min(Id) FROM qmMachinesSoftware) + n % " + items + " ELSE (SELECT min(Id) FROM qmDisks) + n % " +
                 items + " END, CASE WHEN n % 10 = 0 THEN 'qmAppointments' ELSE (ARRAY['qmMachines', 'qmPNPDevices', "
                 "'qmMachinesSoftwareEx', 'qmPNPDevicesDisks'])[n % 4 + 1] END, 'Item ' || n, CASE WHEN n % 10 = 0 "
                 "THEN 3 ELSE (ARRAY[1, 2, 4, 12])[n % 4 + 1] END, 'old', 'new', timestamp '2024-01-01' + n * "
                 "interval '3 minutes', 1 FROM (SELECT n, (SELECT min(Id) FROM qmMachines) + n % " + spread +
                 " AS m FROM generate_series(1, " + std::to_string(alerts) + ") n) a");
}

}  // namespace

// size.rows sets the count of help calls, messages and machines, and the alerts are spread over
// that many machines.
void FillPageCatalog(const std::string& catalog, const CatalogSize& size) {
  FillHelpcalls(catalog, size.rows, kCustomerContacts, kCustomerOrganizations);
  FillMessages(catalog, size.rows, size.rows);
  FillMachines(catalog, size.rows);
  FillAlerts(catalog, size.alerts, size.rows);
  // Bulk inserts leave the planner's statistics out of date, so refreshing them here makes the
  // measured plans those of a settled table.
  QueryValue(catalog, "VACUUM ANALYZE");
}

}  // namespace vex::service::testing
