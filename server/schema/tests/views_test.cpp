// The mail-address functions and the views whose rows are more than a plain selection.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Fixture for the mail-address function cases; it adds nothing to SqlCaseTest, and each case's
// SqlCase parameter supplies the query and the expected text, with columns joined by '|' and rows
// by ';'.
class MailAddressFunctionsTest : public SqlCaseTest {};

// The setup handed to Run is a statement that changes no rows, because every case calls the two
// functions on literals alone and reads no table.
TEST_P(MailAddressFunctionsTest, Case) { Run("SELECT 1"); }

INSTANTIATE_TEST_SUITE_P(
    Functions, MailAddressFunctionsTest,
    ::testing::Values(
        SqlCase{.name = "NameAndBracketedAddress",
                .action = "SELECT 1",
                .query = "SELECT '[' || ExtractRealName('John Smith <js@example.com>') || ']',"
                         " ExtractEmailAddress('John Smith <js@example.com>')",
                .expected = "[John Smith ]|js@example.com"},
        SqlCase{.name = "BareAddress",
                .action = "SELECT 1",
                .query = "SELECT '[' || ExtractRealName('js@example.com') || ']',"
                         " ExtractEmailAddress('js@example.com')",
                .expected = "[]|js@example.com"},
        SqlCase{.name = "QuotedNameLosesQuotes",
                .action = "SELECT 1",
                .query = "SELECT ExtractRealName('\"Smith, John\" <js@example.com>')",
                .expected = "Smith, John "},
        SqlCase{.name = "BracketsInWrongOrderKeepTheText",
                .action = "SELECT 1",
                .query = "SELECT ExtractRealName('a > b < c'), ExtractEmailAddress('a > b < c')",
                .expected = "a > b < c|a > b < c"},
        SqlCase{.name = "NameThatIsAnAddress",
                .action = "SELECT 1",
                .query = "SELECT '[' || ExtractRealName('js@example.com <js@example.com>') || ']'",
                .expected = "[]"},
        SqlCase{.name = "Null",
                .action = "SELECT 1",
                .query = "SELECT ExtractRealName(NULL), ExtractEmailAddress(NULL)",
                .expected = "NULL|NULL"}),
    SqlCaseName);

// Product 1 (publisher 1) has two freeware assets and is installed on machine 1 at site 1;
// product 2 has no publisher and no asset; product 3 has a site licence at site 1 and is
// installed on machines 1 and 2 (site 2). Machine 1 has an alert for disk 1 (device 1), for
// its archived device 2, for itself, and an appointment reminder without machine exists.
constexpr const char* kViewsFixture = R"(
INSERT INTO qmOrganizations (Id, Description) OVERRIDING SYSTEM VALUE VALUES (1, 'Acme'), (2, 'Branch');
INSERT INTO qmSoftware (Id, Product, PublisherId) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Editor', 1), (2, 'Viewer', NULL), (3, 'Office', 1);
INSERT INTO qmSoftwareItems (SoftwareId, Type, LicenseType, LocationId)
  VALUES (1, 0, 3, NULL), (1, 2, 3, NULL), (3, 0, 1, 1);
INSERT INTO qmMachines (Id, MachineName, LocationId) OVERRIDING SYSTEM VALUE VALUES (1, 'PC1', 1), (2, 'PC2', 2);
INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 1), (2, 1, 3), (3, 2, 3);
INSERT INTO qmPNPDevices (Id, MachineId, DeviceType, WmiId, IsArchived) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 'Disk', 'disk-1', 0), (2, 1, 'Modem', 'modem-1', 1);
INSERT INTO qmDisks (Id, PNPDeviceId) OVERRIDING SYSTEM VALUE VALUES (5, 1);
INSERT INTO qmAlerts (Id, MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 5, 'qmPNPDevicesDisks', 'Disk', LOCALTIMESTAMP),
         (2, 1, 2, 'qmPNPDevices', 'Modem', LOCALTIMESTAMP),
         (3, 1, 1, 'qmMachines', 'PC1', LOCALTIMESTAMP),
         (4, NULL, 1, 'qmAppointments', 'Meeting', LOCALTIMESTAMP);
INSERT INTO qmMiscellany (Id, Description, Total) OVERRIDING SYSTEM VALUE VALUES (1, 'Cables', 10), (2, 'Mice', 3);
INSERT INTO qmMiscellanyLoans (MiscellanyId, LoanedTo, UsageCount) VALUES (1, 'Ann', 2), (1, 'Ben', 3);
INSERT INTO qmContacts (Id, FileAs, IsCustomer, Organization) OVERRIDING SYSTEM VALUE
  VALUES (1, 'Reader', 0, NULL), (2, 'Buyer', 1, 'Shop');
INSERT INTO qmUserConfigs (ProfileId, TimeZoneOffset) VALUES (1, -60);
UPDATE qmOrganizations SET IsCustomer = 1, RegisteredEmail = 'info@acme.example' WHERE Id = 1;
INSERT INTO qmMessages (Id, FolderId, HelpcallId, Status, DateReceived, Subject) OVERRIDING SYSTEM VALUE
  VALUES (1, -1, NULL, 2, '2024-03-01 12:00', 'Hello');
)";

// Fixture for the view cases; every case starts from the rows of kViewsFixture, and some add rows
// or settings in their action before the query is compared.
class ViewsTest : public SqlCaseTest {};

// Each case gets the same starting rows. The expectations count on the action running on top of
// them, so a change to the fixture shifts the expected text of most cases below.
TEST_P(ViewsTest, Case) { Run(kViewsFixture); }

// Traced numbers: Cables hold 10 with loans 2 and 3, so 5 are in use and 5 are left, while Mice
// have no loans and keep all 3. The reader's offset of -60 turns 12:00 into 11:00, whatever zone
// the session set. Product 1 has two freeware items, so install 1 appears twice. Install 2 is at
// the site of product 3's licence, and install 3 at site 2 falls to the user list. Alerts for an
// archived device, a missing item, a kind of no item or no machine are left out.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewsTest,
    ::testing::Values(
        SqlCase{.name = "ProductWithoutPublisherHasEmptyPublisherInLicenceLists",
                .action = "SELECT 1",
                .query = "SELECT Id, '[' || Publisher || ']' FROM qmUnlicensedSoftware"
                         " UNION ALL SELECT Id, '[' || Publisher || ']' FROM qmLicensedSoftware ORDER BY 1",
                .expected = "1|[Acme];2|[];3|[Acme]"},
        SqlCase{.name = "ProductWithoutPublisherHasNullPublisherInSummary",
                .action = "SELECT 1",
                .query = "SELECT Id, Publisher FROM qmSoftwareSummary ORDER BY Id",
                .expected = "1|Acme;2|NULL;3|Acme"},
        SqlCase{.name = "InstallListedOncePerFreewareAsset",
                .action = "SELECT 1",
                .query = "SELECT string_agg(Id::text, ',') FROM qmFreewareLicenseInstalls",
                .expected = "1,1"},
        SqlCase{.name = "SiteLicenceCoversInstallsAtItsSite",
                .action = "SELECT 1",
                .query = "SELECT (SELECT string_agg(Id::text, ',') FROM qmSiteLicenseInstalls),"
                         " (SELECT SoftwareId || ':' || LocationId || ':' || Installations FROM qmSiteLicenseSummary),"
                         " (SELECT string_agg(Id::text, ',') FROM qmUserLicenseInstalls)",
                .expected = "2|3:1:1|3"},
        SqlCase{.name = "AlertSummaryShowsLiveItemsOfMachines",
                .action = "SELECT 1",
                .query = "SELECT Id, MachineName, WmiId FROM qmAlertSummary ORDER BY Id",
                .expected = "1|PC1|disk-1;3|PC1|NULL"},
        // Devices of every kind (one archived as null), installs live and archived, an archived
        // machine, items that are gone or of no kind, a kind written in other letters.
        SqlCase{.name = "AlertSummaryListsEachAlertOfALiveItemOnce",
                .action = "UPDATE qmMachinesSoftware SET WmiId = 'editor' WHERE Id = 1;"
                          " UPDATE qmMachines SET IsArchived = 1 WHERE Id = 2;"
                          " INSERT INTO qmPNPDevices (Id, MachineId, DeviceType, WmiId, IsArchived)"
                          " OVERRIDING SYSTEM VALUE VALUES (3, 1, 'Net', 'net-1', NULL), (4, 1, 'CPU', 'cpu-1', 0),"
                          " (5, 1, 'Video', 'vga-1', 0);"
                          " INSERT INTO qmNetworkAdapters (Id, PNPDeviceId) OVERRIDING SYSTEM VALUE VALUES (6, 3);"
                          " INSERT INTO qmProcessors (Id, PNPDeviceId) OVERRIDING SYSTEM VALUE VALUES (7, 4);"
                          " INSERT INTO qmVideoControllers (Id, PNPDeviceId) OVERRIDING SYSTEM VALUE VALUES (8, 5);"
                          " INSERT INTO qmAlerts (Id, MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo)"
                          " OVERRIDING SYSTEM VALUE"
                          " VALUES (10, 1, 6, 'qmPNPDevicesNetworkAdapters', 'eth0', LOCALTIMESTAMP),"
                          " (11, 1, 7, 'qmPNPDevicesProcessors', 'CPU', LOCALTIMESTAMP),"
                          " (12, 1, 8, 'qmPNPDevicesVideoControllers', 'VGA', LOCALTIMESTAMP),"
                          " (13, 1, 1, 'qmMachinesSoftwareEx', 'Editor', LOCALTIMESTAMP),"
                          " (14, 2, 3, 'qmMachinesSoftwareEx', 'Office', LOCALTIMESTAMP),"
                          " (15, 2, 2, 'qmMachines', 'PC2', LOCALTIMESTAMP),"
                          " (16, 2, 1, 'qmPNPDevices', 'Disk', LOCALTIMESTAMP),"
                          " (17, 1, 99, 'qmPNPDevicesDisks', 'Gone', LOCALTIMESTAMP),"
                          " (18, 1, 5, 'QMPNPDEVICESDISKS', 'Disk', LOCALTIMESTAMP),"
                          " (19, 1, 1, 'qmSlots', 'Slot', LOCALTIMESTAMP),"
                          " (20, 1, 2, 'qmMachinesSoftwareEx', 'Office', LOCALTIMESTAMP)",
                .query = "SELECT Id, MachineName, WmiId FROM qmAlertSummary ORDER BY Id",
                .expected = "1|PC1|disk-1;3|PC1|NULL;10|PC1|net-1;11|PC1|cpu-1;12|PC1|vga-1;13|PC1|editor;"
                            "16|PC2|disk-1;18|PC1|disk-1;20|PC1|NULL"},
        SqlCase{.name = "MiscellanyCountsItsLoans",
                .action = "SELECT 1",
                .query = "SELECT Id, Total, InUse, Available FROM qmMiscellanySummary ORDER BY Id",
                .expected = "1|10|5|5;2|3|0|3"},
        SqlCase{.name = "CustomersOfBothKinds",
                .action = "SELECT 1",
                .query = "SELECT CustomerType, CustomerName, CustomerCompany, CustomerEmail FROM qmCustomers"
                         " ORDER BY CustomerType",
                .expected = "qmContacts|Buyer|Shop|NULL;qmOrganizations|Acme|Acme|info@acme.example"},
        SqlCase{.name = "MessageActivityInTheReadersTime",
                .action = "SET TIME ZONE INTERVAL '+02:00' HOUR TO MINUTE",
                .query = "SELECT HelpcallId, ProfileId, ActionType, RefId, ActionDate, Summary FROM qmHelpcallActivity",
                .expected = "NULL|1|0|1|2024-03-01 11:00:00|Hello"}),
    SqlCaseName);

}  // namespace
}  // namespace vex::schema::testing
