// The keys, checks and cascades the tables declare.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Contact 1 is user 1 in group 1, with module rights and an appointment; machine 1 has a
// device with a disk, a slot, a snapshot, an installation of product 1, a network entry and an
// alert; product 1 has an asset, a contract and an alias.
constexpr const char* kConstraintsFixture = R"(
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'User');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'user');
INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (1, 4);
INSERT INTO qmAppointments (OwnerId) VALUES (1);
INSERT INTO qmGroups (Id, GroupName) OVERRIDING SYSTEM VALUE VALUES (1, 'Staff');
INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (1, 1);
INSERT INTO qmGroupItems (ItemType, ItemId, GroupId) VALUES ('qmContacts', 1, 1);
INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (1, 'PC1');
INSERT INTO qmPNPDevices (Id, MachineId, DeviceType) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Disk');
INSERT INTO qmDisks (PNPDeviceId) VALUES (1);
INSERT INTO qmSlots (MachineId, Tag) VALUES (1, 'PCI1');
INSERT INTO qmSnapshots (MachineId, SnapshotDate, Snapshot) VALUES (1, LOCALTIMESTAMP, '\x00');
INSERT INTO qmSoftware (Id, Product) OVERRIDING SYSTEM VALUE VALUES (1, 'Editor');
INSERT INTO qmSoftwareItems (SoftwareId, Type) VALUES (1, 0), (1, 3);
INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)
  VALUES (1, 'qmSoftware', 'Edit', '', '', 1);
INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) VALUES (1, 1);
INSERT INTO qmNetworks (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'LAN');
INSERT INTO qmNetworkMachines (NetworkId, MachineId) VALUES (1, 1);
INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertTimeInfo)
  VALUES (1, 'qmMachines', 'PC1', LOCALTIMESTAMP);
)";

// Yields one row of nine counts in a fixed order: devices, disks, slots, snapshots, installations,
// network links, alerts, software items and aliases. The fixture holds one of each, except
// software items, which has two. Deleting the machine gives "0|0|0|0|0|0|0|2|1", since items and
// the alias hang on the product. Deleting the product gives "1|1|1|1|0|1|1|0|0", since only its
// installation, items and alias go.
constexpr const char* kCounts =
    "SELECT (SELECT count(*) FROM qmPNPDevices), (SELECT count(*) FROM qmDisks),"
    " (SELECT count(*) FROM qmSlots), (SELECT count(*) FROM qmSnapshots),"
    " (SELECT count(*) FROM qmMachinesSoftware), (SELECT count(*) FROM qmNetworkMachines),"
    " (SELECT count(*) FROM qmAlerts), (SELECT count(*) FROM qmSoftwareItems),"
    " (SELECT count(*) FROM qmSoftwareAliases)";

// A SqlCaseTest gives each case a new database copied from the schema template, so no case sees
// another's rows.
class TableConstraintsTest : public SqlCaseTest {};

// Every case loads the fixture first, so the expected counts include the fixture's own rows, such
// as the one user config or the one group.
TEST_P(TableConstraintsTest, Case) { Run(kConstraintsFixture); }

// For a refused action, the expected count is the fixture's count, which shows that nothing was
// written. The error text must equal the database's message exactly. PostgreSQL folds unquoted
// names to lower case, hence "qmuserconfigs" and "ix_qmdisks" in the messages. The first help call
// takes Id 10000 with Status 0, Priority 3 and ResponseRequired 1 from the table's defaults.
// 'USER' collides with the fixture's 'user' because the username index ignores case. 'qmMachines'
// is refused as a group item, while the fixture's 'qmContacts' is accepted. AlertStatus 2 is
// refused, so the device keeps its 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableConstraintsTest,
    ::testing::Values(
        SqlCase{.name = "FirstHelpcallIsNumberTenThousand",
                .action = "INSERT INTO qmHelpcalls (Subject) VALUES ('First')",
                .query = "SELECT Id, Status, Priority, ResponseRequired FROM qmHelpcalls",
                .expected = "10000|0|3|1"},
        SqlCase{.name = "IdentityTakesNoValueFromOutside",
                .action = "INSERT INTO qmGroups (Id, GroupName) VALUES (-5, 'Temporary')",
                .query = "SELECT count(*) FROM qmGroups",
                .expected = "1",
                .error = "cannot insert a non-DEFAULT value into column \"id\""},
        SqlCase{.name = "UserNeedsExistingContact",
                .action = "INSERT INTO qmUserConfigs (ProfileId) VALUES (99)",
                .query = "SELECT count(*) FROM qmUserConfigs",
                .expected = "1",
                .error = "insert or update on table \"qmuserconfigs\" violates foreign key constraint"
                         " \"fk_qmuserconfigs_profileidexists\""},
        SqlCase{.name = "UserNamesUniqueWithoutRegardToCase",
                .action = "INSERT INTO qmContacts (Id) OVERRIDING SYSTEM VALUE VALUES (2);"
                          " INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (2, 'USER')",
                .query = "SELECT count(*) FROM qmUserConfigs",
                .expected = "1",
                .error = "duplicate key value violates unique constraint \"ix_qmuserconfigs_username\""},
        SqlCase{.name = "ShareOfUnknownItemTypeRefused",
                .action = "INSERT INTO qmGroupItems (ItemType, ItemId, GroupId) VALUES ('qmMachines', 1, 1)",
                .query = "SELECT count(*) FROM qmGroupItems",
                .expected = "1",
                .error = "new row for relation \"qmgroupitems\" violates check constraint"
                         " \"ck_qmgroupitems_validitemtype\""},
        SqlCase{.name = "AttachmentOfOtherItemTypeRefused",
                .action = "INSERT INTO qmAttachments (ItemId, ItemType) VALUES (1, 'qmTasks')",
                .query = "SELECT count(*) FROM qmAttachments",
                .expected = "0",
                .error = "new row for relation \"qmattachments\" violates check constraint"
                         " \"ck_qmattachments_validitemtype\""},
        SqlCase{.name = "AppointmentEndingBeforeItStartsRefused",
                .action = "INSERT INTO qmAppointments (OwnerId, StartDate, EndDate)"
                          " VALUES (1, '2024-05-02', '2024-05-01')",
                .query = "SELECT count(*) FROM qmAppointments",
                .expected = "1",
                .error = "new row for relation \"qmappointments\" violates check constraint"
                         " \"ck_qmappointments_isvaliddaterange\""},
        SqlCase{.name = "MonitorWithoutThreadsRefused",
                .action = "INSERT INTO qmMonitors (NetworkId, MachineName, ThreadMax) VALUES (1, 'M', 0)",
                .query = "SELECT count(*) FROM qmMonitors",
                .expected = "0",
                .error = "new row for relation \"qmmonitors\" violates check constraint \"ck_qmmonitors_threadmax\""},
        SqlCase{.name = "AlertRuleTypeOutOfRangeRefused",
                .action = "INSERT INTO qmAlertIgnores (AlertType) VALUES (128)",
                .query = "SELECT count(*) FROM qmAlertIgnores",
                .expected = "0",
                .error = "new row for relation \"qmalertignores\" violates check constraint"
                         " \"ck_qmalertignores_valid_alerttype\""},
        SqlCase{.name = "AlertStatusOtherThanZeroOrOneRefused",
                .action = "UPDATE qmPNPDevices SET AlertStatus = 2",
                .query = "SELECT AlertStatus FROM qmPNPDevices",
                .expected = "0",
                .error = "new row for relation \"qmpnpdevices\" violates check constraint"
                         " \"ck_qmpnpdevices_validalertstatus\""},
        SqlCase{.name = "SecondDiskRowForOneDeviceRefused",
                .action = "INSERT INTO qmDisks (PNPDeviceId) VALUES (1)",
                .query = "SELECT count(*) FROM qmDisks",
                .expected = "1",
                .error = "duplicate key value violates unique constraint \"ix_qmdisks\""},
        SqlCase{.name = "DeletingGroupTakesMembershipsAndShares",
                .action = "DELETE FROM qmGroups",
                .query = "SELECT (SELECT count(*) FROM qmGroupUsers), (SELECT count(*) FROM qmGroupItems)",
                .expected = "0|0"},
        SqlCase{.name = "DeletingMachineTakesItsParts",
                .action = "DELETE FROM qmMachines",
                .query = kCounts,
                .expected = "0|0|0|0|0|0|0|2|1"},
        SqlCase{.name = "DeletingProductTakesAssetsInstallsAndAliases",
                .action = "DELETE FROM qmSoftware",
                .query = kCounts,
                .expected = "1|1|1|1|0|1|1|0|0"}),
    SqlCaseName);

}  // namespace
}  // namespace vex::schema::testing
