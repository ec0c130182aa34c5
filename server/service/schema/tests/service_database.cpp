/*
 * Sets up each service test database: the constructor registers every area's datasets and commands
 * into the fixture's own schema, and LoadFixture fills the database on request with one batch of
 * rows under fixed ids. The batch inserts rows with OVERRIDING SYSTEM VALUE so each id is the one
 * given, and replaces the report folders and items with one folder and one item. It ends with a
 * block that moves each public table's identity sequence to that table's highest id, so rows
 * inserted later without an id are numbered after the fixture's.
 */
#include "server/service/schema/tests/service_database.h"

#include "server/service/service_areas.h"

namespace vex::service::testing {

namespace {

// Ids are given, so that the datasets' sample parameters can name them; the identities then
// go on after the highest id given.
constexpr const char* kFixture = R"sql(
INSERT INTO qmContacts (Id, FileAs, FirstName, Email, IsCustomer) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Tech, Terry', 'Terry', 'terry@example.com', 0),
         (2, 'Buyer, Bea', 'Bea', 'Bea <bea@example.com>', 1),
         (3, 'Admin, Ada', 'Ada', NULL, 0);
INSERT INTO qmUserConfigs (ProfileId, UserName, Password, TimeZoneOffset)
  VALUES (1, 'tech', 'digest', 60), (3, 'admin', 'other', 0);
INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (3, 0);
UPDATE qmContacts SET OwnerId = 1, CustomerAutoAssignToId = 1 WHERE Id = 2;
INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (1, 5);
INSERT INTO qmGroups (Id, GroupName) OVERRIDING SYSTEM VALUE VALUES (1, 'Support'), (2, 'Sales');
INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (1, 1);
INSERT INTO qmOrganizations (Id, Description, IsCustomer, GeneralEmail, RegisteredEmail, GeneralPhone)
  OVERRIDING SYSTEM VALUE VALUES (1, 'Acme', 1, 'info@acme.example', 'desk@acme.example', '555');
INSERT INTO qmProjects (Id, OwnerId, ProjectName, IsPublic) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Rollout', 0);
INSERT INTO qmTasks (Id, OwnerId, ProjectId, Description, AssignedToId, Revised, ElapsedTime)
  OVERRIDING SYSTEM VALUE VALUES (1, 1, 1, 'Install', 1, 90, 30);
INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmTasks', 1, 1, 0), ('rb_folder', 1, 1, 1);
INSERT INTO qmAppointments (Id, OwnerId, Description, StartDate, EndDate, Reminder, Notice)
  OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Review', '2020-01-01 09:00', '2020-01-01 10:00', 1, 15);
INSERT INTO qmHelpcalls (Id, OwnerId, AssignedToId, Subject, CustomerId, CustomerType, CustomerEmail)
  OVERRIDING SYSTEM VALUE VALUES (10000, 1, 1, 'Printer jam', 2, 'qmContacts', 'bea@example.com');
INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerId, CustomerType, CustomerEmail)
  VALUES (9999, 10000, 2, 'qmContacts', 'bea@example.com');
INSERT INTO qmFolders (Id, OwnerId, Description) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Escalated');
INSERT INTO qmMessages (Id, FolderId, HelpcallId, Subject, Status, DateSent, DateReceived)
  OVERRIDING SYSTEM VALUE VALUES (1, -1, 10000, 'It jammed', 0, '2020-01-02 08:00', '2020-01-02 08:01'),
                                 (2, 1, 10000, 'Still jammed', 3, NULL, '2020-01-02 09:00');
INSERT INTO qmAttachments (Id, ItemId, ItemType, FilePath) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'qmMessages', 'a/1.bin');
INSERT INTO qmCategories (Id, Category) OVERRIDING SYSTEM VALUE VALUES (1, 'Printers');
INSERT INTO qmArticles (Id, OwnerId, CategoryId, Subject) OVERRIDING SYSTEM VALUE VALUES (1, 1, 1, 'Clearing jams');
INSERT INTO qmMachines (Id, MachineName, Make, Model, OperatingSystem, UserName, LocationId, VendorId, ContactId,
  CustomerId, CustomerType, Cost) OVERRIDING SYSTEM VALUE
  VALUES (1, 'PC-1', 'Maker', 'M1', 'Linux', 'terry', 1, 1, 1, 2, 'qmContacts', 120.5);
INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description, Make, Model, CustomType) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Disk', 1, 'Disk 0', 'DiskCo', 'D1', 'SSD'), (2, 'Net', 1, 'eth0', 'NetCo', 'N1', NULL),
         (3, 'CPU', 1, 'CPU0', 'ChipCo', 'C1', NULL), (4, 'Video', 1, 'VGA', 'GfxCo', 'G1', NULL);
INSERT INTO qmDisks (Id, PNPDeviceId, DiskSize) OVERRIDING SYSTEM VALUE VALUES (1, 1, 500107862016);
INSERT INTO qmNetworkAdapters (Id, PNPDeviceId, MACAddress) OVERRIDING SYSTEM VALUE VALUES (1, 2, '00:11:22:33:44:55');
INSERT INTO qmProcessors (Id, PNPDeviceId, MaxClockSpeed) OVERRIDING SYSTEM VALUE VALUES (1, 3, 3000);
INSERT INTO qmVideoControllers (Id, PNPDeviceId, AdapterRAM) OVERRIDING SYSTEM VALUE VALUES (1, 4, 4294967296);
INSERT INTO qmSlots (Id, MachineId, Tag) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'PCI0');
INSERT INTO qmSoftware (Id, Product, Version, Platform, PublisherId) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Editor', '1.0', 'Linux', 1), (2, 'Viewer', '2.0', 'Linux', NULL);
INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId, Description) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1, 'Editor 1.0');
INSERT INTO qmSoftwareItems (Id, SoftwareId, Type, SerialNumber) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 0, 'SN-1'), (2, 1, 3, 'CT-1');
INSERT INTO qmMiscellany (Id, Description, Total) OVERRIDING SYSTEM VALUE VALUES (1, 'Cables', 10);
INSERT INTO qmMiscellanyLoans (Id, MiscellanyId, LoanedTo, UsageCount) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'Terry', 2);
INSERT INTO qmNetworks (Id, OwnerId, Description) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Office'), (2, 1, 'Lab');
INSERT INTO qmNetworkMachines (Id, NetworkId, MachineId, RemoteName) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1, 'pc-1');
UPDATE qmMachines SET AuditMethod = 0 WHERE Id = 1;
INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (2, 'Loose');
INSERT INTO qmMonitors (Id, NetworkId, MachineName) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'MON-1');
INSERT INTO qmAppointments (Id, OwnerId, Description, StartDate, EndDate, Reminder, Notice)
  OVERRIDING SYSTEM VALUE VALUES (2, 1, 'Later', '2999-01-01 09:00', '2999-01-01 10:00', 1, 15);
INSERT INTO qmAlerts (Id, MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo)
  OVERRIDING SYSTEM VALUE VALUES (1, 1, 1, 'qmMachines', 'PC-1', 0, '2020-01-03 10:00'),
  (2, NULL, 1, 'qmAppointments', 'Review', 3, '2020-01-01 09:00'),
  (3, NULL, 2, 'qmAppointments', 'Later', 3, '2999-01-01 09:00');
INSERT INTO qmAlertIgnores (Id, AlertType, MachineId, ItemDescription) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1, 'Disk 0');
INSERT INTO qmReferences (Id, ItemId, ItemType, RefId, RefType) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'qmTasks', 10000, 'qmHelpcalls'), (2, 10000, 'qmHelpcalls', 1, 'qmTasks');
-- The fixture's own report tree in place of the templates that ship with the system.
DELETE FROM rb_item;
DELETE FROM rb_folder;
INSERT INTO rb_folder (Id, folder_name, parent_id) OVERRIDING SYSTEM VALUE VALUES (1, 'Standard', 0);
INSERT INTO rb_item (Id, folder_id, item_name, modified, template) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'Machines', '2020-01-04 12:00', '\x0102');
INSERT INTO qmCurrencies (Id, Description, Abbreviation) OVERRIDING SYSTEM VALUE VALUES (1, 'Euro', 'EUR');
DO $$
DECLARE
  identity record;
BEGIN
  FOR identity IN SELECT table_name FROM information_schema.columns
                  WHERE table_schema = 'public' AND column_name = 'id' AND is_identity = 'YES' LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, ''id''), max(Id)) FROM %I HAVING max(Id) IS NOT NULL',
                   identity.table_name, identity.table_name);
  END LOOP;
END
$$;
)sql";

}  // namespace

// Registration runs in the body, after database_ and schema_ are constructed and before any
// derived fixture's members, so a member such as ProcessorTest's processors_ sees the complete
// schema. Each fixture owns a fresh schema_, so a duplicate-name error cannot come from an earlier
// test's registration.
ServiceDatabaseTest::ServiceDatabaseTest() { RegisterServiceSchema(schema_); }

// The identity block sets each sequence to max(Id) with setval's default of the value counted as
// used, so the next insert takes max(Id) + 1. For example, qmHelpcalls, whose highest id is 10000,
// hands out 10001, and qmDisks, at 1, hands out 2. HAVING max(Id) IS NOT NULL skips an empty
// table, whose sequence stays as it was. Only tables in the public schema with an identity column
// named id are visited.
void ServiceDatabaseTest::LoadFixture() { Db().ExecuteBatch(kFixture); }

}  // namespace vex::service::testing
