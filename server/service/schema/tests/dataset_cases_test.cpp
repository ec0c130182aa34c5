// What single datasets select on the fixture, after a change to it where a case needs one.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/service/schema/tests/service_database.h"
#include "vex/data/names.h"
#include "vex/data/timestamp.h"

namespace vex::service {
namespace {

using data::NamedValues;

// One case: a dataset opened with named parameters on the fixture, after optional setup SQL, and
// the text the chosen fields of its rows must make.
struct DatasetCase {
  std::string name;
  std::string setup;  // run on the fixture first
  std::string dataset;
  NamedValues params;
  std::vector<std::string> fields;  // shown in this order
  std::string expected;             // rows joined by ';', values by '|'
  bool ordered = false;             // otherwise rows are compared sorted
};

// Etc/GMT-2 is two hours ahead of UTC, as the POSIX zone names invert the sign; set on the
// session, it changes the zone the dataset's own time arithmetic uses.
constexpr std::string_view kServerAheadOfUtc = "SET TIME ZONE 'Etc/GMT-2'";

// Prints a case by its name in gtest messages, not as bytes.
void PrintTo(const DatasetCase& dataset, std::ostream* out) { *out << dataset.name; }

class DatasetCaseTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<DatasetCase> {
 protected:
  // Turns the rows into the text a case expects: per row, the named fields in the case's order
  // joined by '|', then the rows joined by ';'.
  std::string RowsText(const data::Dataset& dataset, const std::vector<std::string>& fields, bool ordered) {
    std::vector<std::string> rows;
    // Rows keep the dataset's order here; only the sort below may change it.
    for (const data::Row& row : dataset.rows) {
      std::string text;
      for (const std::string& field : fields) {
        // Looks each field up by name in the dataset's fields, so the case, not the dataset, fixes
        // the column order and may leave fields out.
        const data::Value& value = row[data::FieldIndex(dataset.fields, field, dataset.name)];
        // Timestamps print as "2020-01-02 06:00:00.000" through FormatTimestamp, anything else
        // through DescribeValue, which quotes strings and shows null as null, as in
        // "qmOrganizations"|1|null.
        text += (text.empty() ? "" : "|") +
                (value.Holds<lib::DateTime>() ? data::FormatTimestamp(value.AsDateTime()) : data::DescribeValue(value));
      }
      rows.push_back(text);
    }
    // Sorted as strings, not numbers: "-1|..." comes before "1|..." because '-' sorts before '1',
    // so unordered expectations are written in that order.
    if (!ordered) std::sort(rows.begin(), rows.end());
    // No rows give "", the expectation of a case that wants none.
    std::string joined;
    for (const std::string& row : rows) joined += (joined.empty() ? "" : ";") + row;
    return joined;
  }
};

TEST_P(DatasetCaseTest, SelectsWhatItMust) {
  const DatasetCase& c = GetParam();
  // Fixture first, then setup, so a setup may change fixture rows, as the archiving cases do.
  LoadFixture();
  // Setup runs on the same connection that opens the dataset, so a SET TIME ZONE in it holds for
  // the read.
  if (!c.setup.empty()) Db().ExecuteBatch(c.setup);
  // The rows are formatted, then compared as one string, so a mismatch shows both texts whole.
  EXPECT_EQ(RowsText(Schema().OpenDataset(Db(), c.dataset, c.params), c.fields, c.ordered), c.expected);
}

// The Message cases show the folder's effect: the same DateSent reads 08:00 from the inbox, left
// unconverted, and 05:00 once the setup moves the message to folder -2, where it is given in the
// user's time like DateReceived; the walk-in help call, with no customer record, keeps its own
// name and address.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatasetCaseTest,
    ::testing::Values(
        DatasetCase{"OrganizationListKeepsArchivedOrganisations", "UPDATE qmOrganizations SET IsArchived = 1",
                    "OrganizationList", {}, {"Id"}, "1"},
        DatasetCase{"OrganizationsLeaveArchivedOnesOut", "UPDATE qmOrganizations SET IsArchived = 1",
                    "Organizations", {}, {"Id"}, ""},
        DatasetCase{"AUsersContactIsListedOnceAsAUser", "", "ContactsAndOrganizations", {},
                    {"ItemType", "Id", "OwnerId", "FileAs"},
                    "\"qmContacts\"|2|1|\"Buyer, Bea\";\"qmOrganizations\"|1|null|\"Acme\";"
                    "\"qmUsers\"|1|-1|\"Tech, Terry\";\"qmUsers\"|3|-1|\"Admin, Ada\""},
        DatasetCase{"UserGroupsListsEveryGroupOnceByName", "", "UserGroups", {{"UserId", 1}},
                    {"id", "GroupName", "IsMember"}, "2|\"Sales\"|0;1|\"Support\"|1", true},
        DatasetCase{"TechniciansHoldTheHelpDeskModule", "", "TechnicianList", {}, {"Id"}, "1"},
        DatasetCase{"ItemSharesAddTheCallersOtherGroupsWithoutAccess", "INSERT INTO qmGroupUsers (GroupId, UserId) "
                    "VALUES (2, 1)", "ItemShares", {{"UserId", 1}, {"ItemId", 1}, {"ItemType", "qmTasks"}},
                    {"GroupId", "GroupName", "AccessLevel"}, "1|\"Support\"|0;2|\"Sales\"|2"},
        DatasetCase{"ReportListLeavesDeletedItemsOut", "INSERT INTO rb_item (folder_id, item_name, modified, deleted) "
                    "VALUES (1, 'Old', LOCALTIMESTAMP, LOCALTIMESTAMP)", "ReportList",
                    {{"aUserId", 1}, {"aFolderId", 1}}, {"item_name"}, "\"Machines\""},
        DatasetCase{"FoldersListASystemFolderWhileItHoldsAPendingMessage", "", "Folders", {},
                    {"Id", "Description", "Pending"}, "-1|\"System Folder\"|1;1|\"Escalated\"|1"},
        DatasetCase{"FoldersLeaveASystemFolderWithoutPendingMessagesOut",
                    "UPDATE qmMessages SET Status = 1 WHERE Id = 1", "Folders", {},
                    {"Id", "Description", "Pending"}, "1|\"Escalated\"|1"},
        DatasetCase{"HelpCallsTakeTheCustomerFromTheCustomersElseTheirOwn",
                    "INSERT INTO qmHelpcalls (Subject, CustomerName, CustomerEmail) VALUES ('Walk-in', 'Wes', 'w@x')",
                    "Helpcalls", {}, {"Id", "CustomerName", "CustomerEmail"},
                    "10000|\"Buyer, Bea\"|\"Bea <bea@example.com>\";10001|\"Wes\"|\"w@x\""},
        DatasetCase{"HelpCallActivityKindsOfMessagesAndTasks", "", "HelpcallActivity",
                    {{"ACallId", 10000}, {"ATimeOffset", 0}}, {"ItemId", "ActionType", "RefId", "Summary"},
                    "10000|0|2|\"Still jammed\";10000|1|1|\"It jammed\";10000|2|1|\"Install\""},
        // The server runs two hours ahead of UTC; the reader one hour behind it.
        DatasetCase{"HelpCallActivityGivesMessageDatesInTheReadersTime", std::string(kServerAheadOfUtc),
                    "HelpcallActivity", {{"ACallId", 10000}, {"ATimeOffset", 60}}, {"ActionType", "ActionDate"},
                    "0|2020-01-02 06:00:00.000;1|2020-01-02 05:01:00.000;2|null"},
        DatasetCase{"AMessageInTheInboxGivesOnlyItsDateReceivedInTheUsersTime", std::string(kServerAheadOfUtc),
                    "Message", {{"UserId", 1}, {"Id", 1}}, {"DateSent", "DateReceived"},
                    "2020-01-02 08:00:00.000|2020-01-02 05:01:00.000"},
        DatasetCase{"AMessageInTheSentFolderGivesBothDatesInTheUsersTime",
                    std::string(kServerAheadOfUtc) + "; UPDATE qmMessages SET FolderId = -2 WHERE Id = 1", "Message",
                    {{"UserId", 1}, {"Id", 1}}, {"DateSent", "DateReceived"},
                    "2020-01-02 05:00:00.000|2020-01-02 05:01:00.000"},
        DatasetCase{"FolderMessagesOfTheSentFolderGiveBothDatesInTheReadersTime",
                    std::string(kServerAheadOfUtc) + "; UPDATE qmMessages SET FolderId = -2 WHERE Id = 1",
                    "FolderMessages", {{"aFolderId", -2}, {"aTimeOffset", 60}}, {"DateSent", "DateReceived"},
                    "2020-01-02 05:00:00.000|2020-01-02 05:01:00.000"},
        DatasetCase{"ReportListGivesTheModifiedDateInTheUsersTime", std::string(kServerAheadOfUtc), "ReportList",
                    {{"aUserId", 1}, {"aFolderId", 1}}, {"modified"}, "2020-01-04 09:00:00.000"},
        DatasetCase{"ADeviceOnItsOriginalMachineAndSpareParts",
                    "INSERT INTO qmPNPDevices (DeviceType) VALUES ('Spare');"
                    "INSERT INTO qmPNPDevices (DeviceType, MachineId) VALUES ('Moved', 2);"
                    "UPDATE qmPNPDevices SET MachineId = NULL WHERE DeviceType = 'Moved'",
                    "PNPDeviceSummary", {}, {"Description", "DeviceType", "MachineName", "OriginalMachine"},
                    "\"CPU0\"|\"CPU\"|\"PC-1\"|\"PC-1\";\"Disk 0\"|\"Disk\"|\"PC-1\"|\"PC-1\";"
                    "\"VGA\"|\"Video\"|\"PC-1\"|\"PC-1\";\"eth0\"|\"Net\"|\"PC-1\"|\"PC-1\";"
                    "null|\"Moved\"|null|\"Loose\";null|\"Spare\"|null|null"},
        DatasetCase{"SoftwareAssetsAreItemsBelowTypeThree",
                    "INSERT INTO qmSoftwareItems (SoftwareId, Type) VALUES (1, 4)", "SoftwareAssets",
                    {{"SoftwareId", 1}}, {"Id", "AssetType"}, "1|0"},
        DatasetCase{"SoftwareContractsAreItemsOfTypeThree",
                    "INSERT INTO qmSoftwareItems (SoftwareId, Type) VALUES (1, 4)", "SoftwareContracts",
                    {{"SoftwareId", 1}}, {"Id", "AssetType", "Reference"}, "2|3|\"CT-1\""},
        DatasetCase{"NoMachineToAuditWithEverySwitchOff", "", "NetworkMachinesToAudit",
                    {{"aIncludeManual", 0}, {"aIncludeNetworked", 0}, {"aIncludeSnapshots", 0}, {"aNetworkId", 1}},
                    {"RemoteName"}, ""},
        DatasetCase{"UsageCountOfStockWithoutLoansIsNull", "", "MiscellanyUsageCount", {{"Id", 99}}, {"InUse"},
                    "null"},
        DatasetCase{"AlertsToSendLeaveOutThoseOfArchivedMachines", "UPDATE qmMachines SET IsArchived = 1 WHERE Id = 1",
                    "AlertsToSend", {}, {"Id"}, "2;3"},
        DatasetCase{"AlertsToSendWaitForTheirReminderDate",
                    "UPDATE qmAlerts SET RemindMe = LOCALTIMESTAMP + interval '1 day' WHERE Id = 2; "
                    "UPDATE qmAlerts SET RemindMe = LOCALTIMESTAMP - interval '1 minute' WHERE Id = 3",
                    "AlertsToSend", {}, {"Id"}, "1;3"},
        DatasetCase{"DisconnectedMachinesAreOnNoNetwork", "", "DisconnectedMachines", {}, {"Id", "MachineName"},
                    "2|\"Loose\""}),
    [](const ::testing::TestParamInfo<DatasetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service
