// What deleting an item clears: links, customers, owners and dependent rows.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Users 1 (administrator) and 2 (administrator), 3 (the user deleted in the cases); contact 4
// is a customer assigned to user 3, contact 5 a plain contact. User 3 owns project 1 (shared
// with group 1), project 2 (not shared), task 1 (shared), task 2 (not shared), contact 5, an
// article, a folder, help call 10000 and machine 1 names him as its contact.
constexpr const char* kUsers = R"(
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Ada'), (2, 'Bob'), (3, 'Cid');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'ada'), (2, 'bob'), (3, 'cid');
INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (1, 0), (2, 0), (3, 4);
INSERT INTO qmContacts (Id, FileAs, OwnerId, IsCustomer, CustomerAutoAssignToId) OVERRIDING SYSTEM VALUE
  VALUES (4, 'Customer', 1, 1, 3), (5, 'Plain', 3, 0, NULL);
UPDATE qmContacts SET OwnerId = 3 WHERE Id = 3;
INSERT INTO qmOrganizations (Id, Description, IsCustomer, CustomerAutoAssignToId) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Acme', 1, 3);
INSERT INTO qmGroups (Id, GroupName) OVERRIDING SYSTEM VALUE VALUES (1, 'Staff');
INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (1, 3);
INSERT INTO qmProjects (Id, OwnerId, ProjectName) OVERRIDING SYSTEM VALUE VALUES (1, 3, 'Shared'), (2, 3, 'Own');
INSERT INTO qmTasks (Id, OwnerId, Description) OVERRIDING SYSTEM VALUE VALUES (1, 3, 'Shared'), (2, 3, 'Own');
INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly)
  VALUES ('qmProjects', 1, 1, 0), ('qmTasks', 1, 1, 0);
INSERT INTO qmArticles (OwnerId, Subject) VALUES (3, 'How to');
INSERT INTO qmFolders (OwnerId, Description) VALUES (3, 'Mine');
INSERT INTO qmHelpcalls (Id, OwnerId, Subject) OVERRIDING SYSTEM VALUE VALUES (10000, 3, 'Call');
INSERT INTO qmAppointments (OwnerId, Description) VALUES (3, 'Meeting');
INSERT INTO qmMachines (Id, MachineName, ContactId) OVERRIDING SYSTEM VALUE VALUES (1, 'PC1', 3);
)";

// Reads six columns: Id:OwnerId lists for projects, tasks and owned contacts, then the owner of
// the single article, folder and help call. Contacts 1 and 2 have no owner, so they drop out of
// the third list. After user 3 is deleted the expected 1:1|1:1|3:1,4:1,5:1|1|1|1 means the
// following: shared project 1 and task 1 now belong to user 1, and unshared project 2 and task 2
// are gone. Contacts 3 and 5 join contact 4 under user 1.
constexpr const char* kUserItems =
    "SELECT (SELECT string_agg(Id || ':' || OwnerId, ',' ORDER BY Id) FROM qmProjects),"
    " (SELECT string_agg(Id || ':' || OwnerId, ',' ORDER BY Id) FROM qmTasks),"
    " (SELECT string_agg(Id || ':' || OwnerId, ',' ORDER BY Id) FROM qmContacts WHERE OwnerId IS NOT NULL),"
    " (SELECT OwnerId FROM qmArticles), (SELECT OwnerId FROM qmFolders),"
    " (SELECT OwnerId FROM qmHelpcalls)";

// Each parameter is one SqlCase: an action run after the kUsers rows, a query, the text it must
// give, and optionally the error the action must raise. In the expected text, columns are joined
// by | and rows by ;, and a NULL column reads NULL. The first case shows that items pass to an
// administrator rather than to the contact's own owner.
class UserDeleteTest : public SqlCaseTest {};

// Run is handed the kUsers rows, and each case supplies the rest. Deleting user 3 keeps contact 3
// but removes his group membership, his qmModuleUsers row, the appointment and his qmUsers row. It
// also clears the machine's contact and the two CustomerAutoAssignToId values, on contact 4 and
// organisation 1, that named him.
TEST_P(UserDeleteTest, Case) { Run(kUsers); }

// Administrators here are the users with a ModuleCode 0 row (1 and 2), and items go to the lowest
// such Id. Deleting user 1 moves contact 4 to user 2, and archiving contact 1 first sends user 3's
// article to 2. Giving user 3 code 0 lets one statement delete both 1 and 2. Without that, the
// statement fails and all three configs remain, so none of its deletions is kept. Deleting contact
// 3 directly is refused by the key from qmUserConfigs.ProfileId.
INSTANTIATE_TEST_SUITE_P(
    Users, UserDeleteTest,
    ::testing::Values(
        SqlCase{.name = "SharedItemsPassToLowestAdministratorUnsharedAreDeleted",
                .action = "DELETE FROM qmUserConfigs WHERE ProfileId = 3",
                .query = kUserItems,
                .expected = "1:1|1:1|3:1,4:1,5:1|1|1|1"},
        SqlCase{.name = "ContactStaysAndPersonalRowsGo",
                .action = "DELETE FROM qmUserConfigs WHERE ProfileId = 3",
                .query = "SELECT (SELECT count(*) FROM qmContacts WHERE Id = 3),"
                         " (SELECT count(*) FROM qmGroupUsers), (SELECT count(*) FROM qmModuleUsers WHERE UserId = 3),"
                         " (SELECT count(*) FROM qmAppointments), (SELECT count(*) FROM qmUsers WHERE Id = 3)",
                .expected = "1|0|0|0|0"},
        SqlCase{.name = "MachineContactAndCustomerAssigneesCleared",
                .action = "DELETE FROM qmUserConfigs WHERE ProfileId = 3",
                .query = "SELECT (SELECT ContactId FROM qmMachines), (SELECT CustomerAutoAssignToId"
                         " FROM qmContacts WHERE Id = 4), (SELECT CustomerAutoAssignToId FROM qmOrganizations)",
                .expected = "NULL|NULL|NULL"},
        SqlCase{.name = "DeletedAdministratorHandsOverToTheOther",
                .action = "DELETE FROM qmUserConfigs WHERE ProfileId = 1",
                .query = "SELECT OwnerId FROM qmContacts WHERE Id = 4",
                .expected = "2"},
        SqlCase{.name = "ArchivedAdministratorIsPassedOver",
                .action = "UPDATE qmContacts SET IsArchived = 1 WHERE Id = 1;"
                          " DELETE FROM qmUserConfigs WHERE ProfileId = 3",
                .query = "SELECT OwnerId FROM qmArticles",
                .expected = "2"},
        SqlCase{.name = "TwoAdministratorsInOneStatementHandOverToTheThird",
                .action = "INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (3, 0);"
                          " DELETE FROM qmUserConfigs WHERE ProfileId IN (1, 2)",
                .query = "SELECT OwnerId FROM qmContacts WHERE Id = 4",
                .expected = "3"},
        SqlCase{.name = "LastAdministratorCannotBeDeleted",
                .action = "DELETE FROM qmUserConfigs WHERE ProfileId IN (1, 2)",
                .query = "SELECT count(*) FROM qmUserConfigs",
                .expected = "3",
                .error = "Unable to delete user - there is no other administrator to take over the user's items"},
        SqlCase{.name = "UserContactCannotBeDeletedAlone",
                .action = "DELETE FROM qmContacts WHERE Id = 3",
                .query = "SELECT count(*) FROM qmContacts WHERE Id = 3",
                .expected = "1",
                .error = "update or delete on table \"qmcontacts\" violates foreign key constraint"
                         " \"fk_qmuserconfigs_profileidexists\" on table \"qmuserconfigs\""}),
    SqlCaseName);

// Help call 10000 (customer contact 1, two messages, linked both ways with task 1 and once with
// machine 1), help call 10001 (customer organisation 1). Machine 1 has device 1 with a disk,
// installation 1; network 1. Folder 1 > 2 with messages and an attachment.
constexpr const char* kItems = R"(
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Customer');
INSERT INTO qmUserConfigs (ProfileId) VALUES (1);
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (2, 'Other');
INSERT INTO qmOrganizations (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Acme'), (2, 'Other');
INSERT INTO qmHelpcalls (Id, CustomerId, CustomerType) OVERRIDING SYSTEM VALUE
  VALUES (10000, 2, 'qmContacts'), (10001, 2, 'qmOrganizations');
INSERT INTO qmFolders (Id, ParentId, Description) OVERRIDING SYSTEM VALUE VALUES (1, NULL, 'Top'), (2, 1, 'Sub');
INSERT INTO qmMessages (Id, FolderId, HelpcallId) OVERRIDING SYSTEM VALUE
  VALUES (1, -1, 10000), (2, -2, 10000), (3, 1, NULL), (4, 2, NULL);
INSERT INTO qmAttachments (ItemId, ItemType, FilePath) VALUES (4, 'qmMessages', 'a.bin'), (1, 'qmMessages', 'b.bin');
INSERT INTO qmTasks (Id, OwnerId) OVERRIDING SYSTEM VALUE VALUES (1, 1);
INSERT INTO qmMachines (Id, MachineName, VendorId, LocationId, CustomerId, CustomerType) OVERRIDING SYSTEM VALUE
  VALUES (1, 'PC1', 2, 2, 2, 'qmOrganizations');
INSERT INTO qmPNPDevices (Id, MachineId, DeviceType, VendorId) OVERRIDING SYSTEM VALUE VALUES (1, 1, 'Disk', 2);
INSERT INTO qmDisks (PNPDeviceId) VALUES (1);
INSERT INTO qmSoftware (Id, Product, PublisherId) OVERRIDING SYSTEM VALUE VALUES (1, 'Editor', 2);
INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId) OVERRIDING SYSTEM VALUE VALUES (1, 1, 1);
INSERT INTO qmNetworks (Id, Description, LocationId) OVERRIDING SYSTEM VALUE VALUES (1, 'LAN', 2);
INSERT INTO qmAliases (AliasType, AliasDescription, ItemId) VALUES ('qmOrganizations', 'Other Ltd', 2);
INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES
  (10000, 'qmHelpcalls', 1, 'qmTasks'), (1, 'qmTasks', 10000, 'qmHelpcalls'),
  (1, 'qmMachines', 10000, 'qmHelpcalls'), (1, 'qmPNPDevices', 1, 'qmTasks'),
  (1, 'qmMachinesSoftware', 1, 'qmTasks'), (1, 'qmNetworks', 1, 'qmTasks'),
  (1, 'qmTasks', 1, 'qmMachines');
)";

// Lists each link as ItemTypeItemId>RefTypeRefId in Id order, so a result shows which of the seven
// kItems links survive; the last of them reads qmTasks1>qmMachines1. It is a std::string so that
// cases can join it to other SQL with +.
const std::string kReferences =
    "SELECT string_agg(ItemType || ItemId || '>' || RefType || RefId, ',' ORDER BY Id) FROM qmReferences";

// Deleting help call 10000 keeps its messages with HelpcallId NULL and drops the three links that
// name it on either side. The UNION ALL yields two rows, hence the ; in the expected text.
// Deleting machine 1 removes its device, disk and installation, plus every link naming any of them
// on either side, qmTasks1>qmMachines1 included. That leaves the help call/task pair and the
// network's link.
class ItemDeleteTest : public SqlCaseTest {};

// Deleting network 1 and then task 1 leaves only the machine's link to the help call. Both help
// calls have CustomerId 2, but deleting contact 2 clears only 10000, whose CustomerType is
// qmContacts.
TEST_P(ItemDeleteTest, Case) { Run(kItems); }

// Deleting organisation 2 clears the machine's VendorId and LocationId, the device's VendorId, the
// network's LocationId, help call 10001's customer and the alias. The machine's CustomerId, help
// call 10000's CustomerId and the software's PublisherId stay 2. Deleting folder 1 takes subfolder
// 2, messages 3 and 4, and a.bin, which belongs to message 4. Messages 1 and 2 carry FolderId -1
// and -2, which are not qmFolders rows, so they stay. Deleting message 1 takes only b.bin.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemDeleteTest,
    ::testing::Values(
        SqlCase{.name = "HelpcallFreesMessagesAndLinks",
                .action = "DELETE FROM qmHelpcalls WHERE Id = 10000",
                .query = "SELECT string_agg(Id || ':' || coalesce(HelpcallId::text, 'NULL'), ',' ORDER BY Id)"
                         " FROM qmMessages UNION ALL " + kReferences,
                .expected = "1:NULL,2:NULL,3:NULL,4:NULL;qmPNPDevices1>qmTasks1,qmMachinesSoftware1>qmTasks1,"
                            "qmNetworks1>qmTasks1,qmTasks1>qmMachines1"},
        SqlCase{.name = "MachineTakesPartsAndTheirLinks",
                .action = "DELETE FROM qmMachines WHERE Id = 1",
                .query = "SELECT (SELECT count(*) FROM qmPNPDevices) + (SELECT count(*) FROM qmDisks)"
                         " + (SELECT count(*) FROM qmMachinesSoftware), (" + kReferences + ")",
                .expected = "0|qmHelpcalls10000>qmTasks1,qmTasks1>qmHelpcalls10000,qmNetworks1>qmTasks1"},
        SqlCase{.name = "TaskAndNetworkLinksGoWithThem",
                .action = "DELETE FROM qmNetworks WHERE Id = 1; DELETE FROM qmTasks WHERE Id = 1",
                .query = kReferences,
                .expected = "qmMachines1>qmHelpcalls10000"},
        SqlCase{.name = "ContactClearsHelpcallsThatNameItAsContact",
                .action = "DELETE FROM qmContacts WHERE Id = 2",
                .query = "SELECT string_agg(Id || ':' || coalesce(CustomerId::text, 'NULL'), ',' ORDER BY Id)"
                         " FROM qmHelpcalls",
                .expected = "10000:NULL,10001:2"},
        SqlCase{.name = "OrganizationClearsItsReferencesAndAliases",
                .action = "DELETE FROM qmOrganizations WHERE Id = 2",
                .query = "SELECT (SELECT concat_ws('/', coalesce(VendorId::text, 'NULL'), coalesce(LocationId::text, 'NULL'),"
                         " CustomerId) FROM qmMachines),"
                         " (SELECT coalesce(VendorId::text, 'NULL') FROM qmPNPDevices),"
                         " (SELECT coalesce(LocationId::text, 'NULL') FROM qmNetworks),"
                         " (SELECT string_agg(coalesce(CustomerId::text, 'NULL'), ',' ORDER BY Id) FROM qmHelpcalls),"
                         " (SELECT PublisherId FROM qmSoftware), (SELECT count(*) FROM qmAliases)",
                .expected = "NULL/NULL/2|NULL|NULL|2,NULL|2|0"},
        SqlCase{.name = "FolderTakesSubFoldersMessagesAndAttachments",
                .action = "DELETE FROM qmFolders WHERE Id = 1",
                .query = "SELECT (SELECT count(*) FROM qmFolders), (SELECT string_agg(Id::text, ',' ORDER BY Id)"
                         " FROM qmMessages), (SELECT string_agg(FilePath, ',') FROM qmAttachments)",
                .expected = "0|1,2|b.bin"},
        SqlCase{.name = "MessageTakesItsAttachments",
                .action = "DELETE FROM qmMessages WHERE Id = 1",
                .query = "SELECT string_agg(FilePath, ',') FROM qmAttachments",
                .expected = "a.bin"}),
    SqlCaseName);

}  // namespace
}  // namespace vex::schema::testing
