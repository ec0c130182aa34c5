// Archiving an item archives its dependents; restoring it restores those archived with it.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Folder 1 > 2 holds messages 1 (folder 1), 2 and 3 (folder 2, 3 archived the day before).
// Help call 10000 has the single message 4 and task 1; 10001 has messages 5 and 6.
// Machine 1 has slot 1, devices 1 and 2 (2 archived the day before), installation 1 of
// product 1 and network entry 1 on network 1, which also has entry 2 without a machine.
// Product 1 has asset 1; product 2 is installed (installation 2) on machine 2.
constexpr const char* kArchiveFixture = R"(
INSERT INTO qmFolders (Id, ParentId, Description) OVERRIDING SYSTEM VALUE
  VALUES (1, NULL, 'Customers'), (2, 1, 'Acme');
INSERT INTO qmHelpcalls (Id, Subject) OVERRIDING SYSTEM VALUE VALUES (10000, 'Printer'), (10001, 'Mail');
INSERT INTO qmMessages (Id, FolderId, HelpcallId, IsArchived, ArchivedDate) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, NULL, 0, NULL), (2, 2, NULL, 0, NULL), (3, 2, NULL, 1, LOCALTIMESTAMP - interval '1 day'),
         (4, -1, 10000, 0, NULL), (5, -1, 10001, 0, NULL), (6, -1, 10001, 0, NULL);
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Owner');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'owner');
INSERT INTO qmTasks (Id, OwnerId, Description) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Replace drum');
INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (1, 'qmTasks', 10000, 'qmHelpcalls');
INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (1, 'PC1'), (2, 'PC2');
INSERT INTO qmSlots (Id, MachineId, Tag) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'PCI1');
INSERT INTO qmPNPDevices (Id, MachineId, DeviceType, IsArchived, ArchivedDate) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'Disk', 0, NULL), (2, 1, 'Modem', 1, LOCALTIMESTAMP - interval '1 day');
INSERT INTO qmSoftware (Id, Product) OVERRIDING SYSTEM VALUE VALUES (1, 'Editor'), (2, 'Viewer');
INSERT INTO qmSoftwareItems (Id, SoftwareId) OVERRIDING SYSTEM VALUE VALUES (1, 1);
INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1), (2, 2, 2);
INSERT INTO qmNetworks (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Office');
INSERT INTO qmNetworkMachines (Id, NetworkId, MachineId, RemoteName) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1, 'PC1'), (2, 1, NULL, 'PRINTER');
)";

// The archive flags of one table, as "id:flag" in id order.
#define FLAGS(table) "SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id) FROM " table

// Folder flags, then message flags. Each FLAGS query gives one row, and the expected text puts ';'
// between rows. In the starting state this reads "1:0,2:0;1:0,2:0,3:1,4:0,5:0,6:0".
constexpr const char* kFolderState = FLAGS("qmFolders") " UNION ALL " FLAGS("qmMessages");
// Four rows in this order: slots, devices, installations and network entries. The fixture gives
// "1:0;1:0,2:1;1:0,2:0;1:0,2:0". Installation 2 and network entry 2 do not belong to machine 1, so
// they show what the machine cascade must leave alone.
constexpr const char* kMachineState = FLAGS("qmSlots") " UNION ALL " FLAGS("qmPNPDevices")
    " UNION ALL " FLAGS("qmMachinesSoftware") " UNION ALL " FLAGS("qmNetworkMachines");

// Every case starts from the same fixture, so the expected strings can be read against the comment
// above it.
class ArchiveTriggersTest : public SqlCaseTest {};

// Each parameter supplies the statements to run, the query to read and the text that query must
// return.
TEST_P(ArchiveTriggersTest, Case) { Run(kArchiveFixture); }

// Dependents archived earlier keep their flag on restore: message 3 and device 2 (dated the day
// before) stay 1 while the rest return to 0. Archiving machine 1 gives
// "1:1;1:1,2:1;1:1,2:0;1:1,2:0". A helpcall is archived only when its last live message goes:
// message 4 archives 10000 and task 1, but message 5 leaves 10001 live. If machine 1 is restored
// while product 1 and network 1 are archived, installation 1 and entry 1 stay archived. Entry 2,
// which has no machine, stays archived after its network is restored.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveTriggersTest,
    ::testing::Values(
        SqlCase{.name = "FolderArchiveReachesMessagesAndSubFolders",
                .action = "UPDATE qmFolders SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1",
                .query = kFolderState,
                .expected = "1:1,2:1;1:1,2:1,3:1,4:0,5:0,6:0"},
        SqlCase{.name = "FolderRestoreLeavesEarlierArchivedMessage",
                .action = "UPDATE qmFolders SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmFolders SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 1",
                .query = kFolderState,
                .expected = "1:0,2:0;1:0,2:0,3:1,4:0,5:0,6:0"},
        SqlCase{.name = "HelpcallArchiveReachesItsTasks",
                .action = "UPDATE qmHelpcalls SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 10000",
                .query = FLAGS("qmTasks"),
                .expected = "1:1"},
        SqlCase{.name = "HelpcallRestoreBringsBackItsTasks",
                .action = "UPDATE qmHelpcalls SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 10000;"
                          " UPDATE qmHelpcalls SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 10000",
                .query = FLAGS("qmTasks"),
                .expected = "1:0"},
        SqlCase{.name = "ArchivingOnlyMessageArchivesHelpcallAndItsTasks",
                .action = "UPDATE qmMessages SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 4",
                .query = FLAGS("qmHelpcalls") " UNION ALL " FLAGS("qmTasks"),
                .expected = "10000:1,10001:0;1:1"},
        SqlCase{.name = "ArchivingOneOfTwoMessagesKeepsHelpcall",
                .action = "UPDATE qmMessages SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 5",
                .query = FLAGS("qmHelpcalls"),
                .expected = "10000:0,10001:0"},
        SqlCase{.name = "RestoredHelpcallStaysLiveWhenItsArchivedMessageChanges",
                .action = "UPDATE qmMessages SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 4;"
                          " UPDATE qmHelpcalls SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 10000;"
                          " UPDATE qmMessages SET Status = 1 WHERE Id = 4",
                .query = FLAGS("qmHelpcalls"),
                .expected = "10000:0,10001:0"},
        SqlCase{.name = "ArchivedHelpcallKeepsItsDateWhenItsMessageIsArchived",
                .action = "UPDATE qmHelpcalls SET IsArchived = 1, ArchivedDate = '2020-01-01' WHERE Id = 10000;"
                          " UPDATE qmMessages SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 4",
                .query = "SELECT ArchivedDate FROM qmHelpcalls WHERE Id = 10000",
                .expected = "2020-01-01 00:00:00"},
        SqlCase{.name = "MachineArchiveReachesItsParts",
                .action = "UPDATE qmMachines SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1",
                .query = kMachineState,
                .expected = "1:1;1:1,2:1;1:1,2:0;1:1,2:0"},
        SqlCase{.name = "MachineRestoreLeavesDeviceArchivedTheDayBefore",
                .action = "UPDATE qmMachines SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmMachines SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 1",
                .query = kMachineState,
                .expected = "1:0;1:0,2:1;1:0,2:0;1:0,2:0"},
        SqlCase{.name = "MachineRestoreLeavesInstallOfArchivedProductAndEntryOfArchivedNetwork",
                .action = "UPDATE qmMachines SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmSoftware SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmNetworks SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmMachines SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 1",
                .query = kMachineState,
                .expected = "1:0;1:0,2:1;1:1,2:0;1:1,2:1"},
        SqlCase{.name = "NetworkRestoreBringsBackEntriesWithLiveMachineOnly",
                .action = "UPDATE qmNetworks SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmNetworks SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 1",
                .query = FLAGS("qmNetworkMachines"),
                .expected = "1:0,2:1"},
        SqlCase{.name = "SoftwareArchiveReachesAssetsAndInstalls",
                .action = "UPDATE qmSoftware SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1",
                .query = FLAGS("qmSoftwareItems") " UNION ALL " FLAGS("qmMachinesSoftware"),
                .expected = "1:1;1:1,2:0"},
        SqlCase{.name = "SoftwareRestoreLeavesInstallOnArchivedMachine",
                .action = "UPDATE qmSoftware SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmMachines SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = 1;"
                          " UPDATE qmSoftware SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 1",
                .query = FLAGS("qmSoftwareItems") " UNION ALL " FLAGS("qmMachinesSoftware"),
                .expected = "1:0;1:1,2:0"}),
    SqlCaseName);

#undef FLAGS

}  // namespace
}  // namespace vex::schema::testing
