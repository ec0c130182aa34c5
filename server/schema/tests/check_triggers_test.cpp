// The checks of item references and of the single options row, the replacement of archived
// monitors, and the values the catalog keeps in step by itself.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Contact 1 is a user, contact 2 is not; category 1, folder 1, message 100, task 1, project 1;
// network 1 has monitor 1 for machine "MON1" and the archived monitor 2 for "MON2".
constexpr const char* kCheckFixture = R"(
INSERT INTO qmContacts (Id, FileAs, Organization) OVERRIDING SYSTEM VALUE
  VALUES (1, 'User', 'Acme'), (2, 'Contact', 'Acme');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'user');
INSERT INTO qmCategories (Id, Category) OVERRIDING SYSTEM VALUE VALUES (1, 'General');
INSERT INTO qmFolders (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Mine');
INSERT INTO qmMessages (Id, FolderId) OVERRIDING SYSTEM VALUE VALUES (100, -1);
INSERT INTO qmTasks (Id, OwnerId) OVERRIDING SYSTEM VALUE VALUES (1, 1);
INSERT INTO qmProjects (Id, OwnerId) OVERRIDING SYSTEM VALUE VALUES (1, 1);
INSERT INTO qmGroups (Id, GroupName) OVERRIDING SYSTEM VALUE VALUES (1, 'Staff');
INSERT INTO qmNetworks (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'LAN');
INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (1, 'MON1'), (1, 'MON2');
UPDATE qmMonitors SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE MachineName = 'MON2';
INSERT INTO qmOrganizations (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Acme');
INSERT INTO qmSoftware (Id, Product) OVERRIDING SYSTEM VALUE VALUES (1, 'Editor');
INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)
  VALUES (1, 'qmSoftware', 'Edit', '1', 'Acme', 1);
)";

// Counts shares. The fixture has none, so a refused share expects 0 and an accepted batch expects
// its own row count.
constexpr const char* kShareCount = "SELECT count(*) FROM qmGroupItems";
// Monitors as "name:flag" by name. The fixture gives "MON1:0,MON2:1", with MON2 archived.
constexpr const char* kMonitors =
    "SELECT string_agg(MachineName || ':' || IsArchived, ',' ORDER BY MachineName) FROM qmMonitors";

// Each case here loads the check fixture and then runs its own action.
class CheckTriggersTest : public SqlCaseTest {};

// The refused cases show that no statement of a failed action remains: after a first options row
// and a refused second one, qmOptions still holds 0 rows.
TEST_P(CheckTriggersTest, Case) { Run(kCheckFixture); }

// A message in missing folder 99 is refused, yet the count is 1, because the fixture already has
// message 100. Folders -2, -3, 1 and NULL are accepted. A users share must name a contact that is
// a user, and only as view only; rb_folder 99 is accepted without any folder. A new monitor named
// 'mon2' replaces archived 'MON2' and comes in live even when given IsArchived 1, while 'Mon1'
// collides with live 'MON1': names match regardless of case. A device stores its machine 7 as
// OriginalMachineId over the 3 given. Renaming organization 1 reaches both contacts and the alias
// publisher.
INSTANTIATE_TEST_SUITE_P(
    Checks, CheckTriggersTest,
    ::testing::Values(
        SqlCase{.name = "ArticleWithMissingCategoryRefused",
                .action = "INSERT INTO qmArticles (OwnerId, CategoryId, Subject) VALUES (1, 99, 'x')",
                .query = "SELECT count(*) FROM qmArticles",
                .expected = "0",
                .error = "Invalid CategoryId specified for qmArticles "},
        SqlCase{.name = "ArticleWithoutOrWithExistingCategoryAccepted",
                .action = "INSERT INTO qmArticles (OwnerId, CategoryId, Subject) VALUES (1, -1, 'a'), (1, 1, 'b')",
                .query = "SELECT count(*) FROM qmArticles",
                .expected = "2"},
        SqlCase{.name = "ArticleMovedToMissingCategoryRefused",
                .action = "INSERT INTO qmArticles (OwnerId, CategoryId, Subject) VALUES (1, 1, 'a');"
                          " UPDATE qmArticles SET CategoryId = 7",
                .query = "SELECT count(*) FROM qmArticles",
                .expected = "0",
                .error = "Invalid CategoryId specified for qmArticles "},
        SqlCase{.name = "AttachmentOfMissingMessageRefused",
                .action = "INSERT INTO qmAttachments (ItemId, ItemType) VALUES (99, 'qmMessages')",
                .query = "SELECT count(*) FROM qmAttachments",
                .expected = "0",
                .error = "Invalid ItemId specified for qmAttachments "},
        SqlCase{.name = "AttachmentOfExistingMessageAccepted",
                .action = "INSERT INTO qmAttachments (ItemId, ItemType) VALUES (100, 'qmMessages')",
                .query = "SELECT count(*) FROM qmAttachments",
                .expected = "1"},
        SqlCase{.name = "ShareOfMissingTaskRefused",
                .action = "INSERT INTO qmGroupItems (ItemType, ItemId, GroupId) VALUES ('qmTasks', 99, 1)",
                .query = kShareCount,
                .expected = "0",
                .error = "Invalid ItemId specified for qmGroupItems "},
        SqlCase{.name = "ShareOfContactAsUserRefused",
                .action = "INSERT INTO qmGroupItems (ItemType, ItemId, GroupId) VALUES ('qmUsers', 2, 1)",
                .query = kShareCount,
                .expected = "0",
                .error = "Invalid ItemId specified for qmGroupItems "},
        SqlCase{.name = "ShareOfExistingItemsAndReportFoldersAccepted",
                .action = "INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES"
                          " ('qmTasks', 1, 1, 0), ('qmProjects', 1, 1, 0), ('qmContacts', 2, 1, 0),"
                          " ('qmUsers', 1, 1, 1), ('rb_folder', 99, 1, 0)",
                .query = kShareCount,
                .expected = "5"},
        SqlCase{.name = "WritableShareOfUserRefused",
                .action = "INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmContacts', 1, 1, 0)",
                .query = kShareCount,
                .expected = "0",
                .error = "Users can only be shared as view only"},
        SqlCase{.name = "MessageInMissingFolderRefused",
                .action = "INSERT INTO qmMessages (FolderId) VALUES (99)",
                .query = "SELECT count(*) FROM qmMessages",
                .expected = "1",
                .error = "Invalid FolderId specified for qmMesages "},
        SqlCase{.name = "MessageInSystemUserOrNoFolderAccepted",
                .action = "INSERT INTO qmMessages (FolderId) VALUES (-2), (-3), (1), (NULL)",
                .query = "SELECT count(*) FROM qmMessages",
                .expected = "5"},
        SqlCase{.name = "FirstOptionsRowAccepted",
                .action = "INSERT INTO qmOptions (OrganizationName) VALUES ('Acme')",
                .query = "SELECT OrganizationName, BaseCurrency, CurrencySymbol FROM qmOptions",
                .expected = "Acme|USD|$"},
        SqlCase{.name = "SecondOptionsRowRefused",
                .action = "INSERT INTO qmOptions (OrganizationName) VALUES ('Acme');"
                          " INSERT INTO qmOptions (OrganizationName) VALUES ('Other')",
                .query = "SELECT count(*) FROM qmOptions",
                .expected = "0",
                .error = "Options record already exists"},
        SqlCase{.name = "TwoOptionsRowsInOneInsertRefused",
                .action = "INSERT INTO qmOptions (OrganizationName) VALUES ('Acme'), ('Other')",
                .query = "SELECT count(*) FROM qmOptions",
                .expected = "0",
                .error = "Options record already exists"},
        SqlCase{.name = "OptionsRowCannotBeDeleted",
                .action = "INSERT INTO qmOptions (OrganizationName) VALUES ('Acme'); DELETE FROM qmOptions",
                .query = "SELECT count(*) FROM qmOptions",
                .expected = "0",
                .error = "Requested modifications would irrevocably corrupt the database"},
        SqlCase{.name = "MonitorReplacesArchivedOneOfSameName",
                .action = "INSERT INTO qmMonitors (NetworkId, MachineName, IsArchived) VALUES (1, 'mon2', 1)",
                .query = kMonitors,
                .expected = "MON1:0,mon2:0"},
        SqlCase{.name = "MonitorBesideLiveOneOfSameNameRefused",
                .action = "INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (1, 'Mon1')",
                .query = kMonitors,
                .expected = "MON1:0,MON2:1",
                .error = "duplicate key value violates unique constraint \"ix_qmmonitors_networkmachine_is_unique\""},
        SqlCase{.name = "MonitorDefaults",
                .action = "SELECT 1",
                .query = "SELECT TimeZoneOffset, AuditPeriod, ThreadMax, MonStop FROM qmMonitors WHERE MachineName = 'MON1'",
                .expected = "0|60|5|24"},
        SqlCase{.name = "DeviceRemembersItsFirstMachine",
                .action = "INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (7, 'PC7');"
                          " INSERT INTO qmPNPDevices (MachineId, DeviceType, OriginalMachineId) VALUES (7, 'Disk', 3)",
                .query = "SELECT OriginalMachineId FROM qmPNPDevices",
                .expected = "7"},
        SqlCase{.name = "OrganizationRenameReachesContactsAndSoftwareAliases",
                .action = "UPDATE qmOrganizations SET Description = 'Acme Inc' WHERE Id = 1",
                .query = "SELECT string_agg(Organization, ',') FROM qmContacts"
                         " UNION ALL SELECT Publisher FROM qmSoftwareAliases",
                .expected = "Acme Inc,Acme Inc;Acme Inc"}),
    SqlCaseName);

}  // namespace
}  // namespace vex::schema::testing
