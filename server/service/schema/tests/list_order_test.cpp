// The main lists page in their default order through an index, from the front for the first
// page and from the end for the last, without sorting the list; with sorting switched off the
// planner chooses a Sort only when no index can give the order. The page of a list that shows
// its customers looks up only the customers of its own rows. And the pages keep the order the
// list shows, read from either end: a mail folder's messages by the date shown in the reader's
// time, the alerts by time, ties broken by Id.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/service/core/data_readers.h"
#include "server/service/schema/tests/service_database.h"
#include "vex/data/named_params.h"

namespace vex::service {
namespace {

struct ListCase {
  std::string name;
  std::string dataset;
  std::string condition;  // on alias Z, as the list operation adds it
  std::string order;      // the list's default order
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ListOrderTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  std::string Plan(std::int64_t page) {
    const ListCase& list = GetParam();
    const data::DatasetDef& def = Schema().GetDataset(list.dataset);
    const std::string select = "SELECT * FROM ( " + def.sql + " ) Z WHERE " + list.condition;
    const data::ParsedSql sql = data::ParseNamedParameters(
        "EXPLAIN " + PageStatement(def, select, {static_cast<std::int32_t>(page), 100, list.order}, 10'000));
    data::NamedValues values;
    for (const std::string& param : sql.params) values.Set(param, 1);
    const data::QueryResult result = Db().Execute(sql, values);
    std::string plan;
    for (int row = 0; row < result.RowCount(); ++row) plan += std::string(result.Text(row, 0)) + "\n";
    return plan;
  }
};

TEST_P(ListOrderTest, FirstAndLastPagesReadAnIndexInsteadOfSorting) {
  Db().ExecuteBatch("SET enable_sort = off");
  for (std::int64_t page : {1, 100}) {
    const std::string plan = Plan(page);
    // The last page's rows, read backwards, are put back in order at the top; nothing below
    // that may sort.
    const std::string below = page > 1 && plan.rfind("Sort", 0) == 0 ? plan.substr(plan.find("->")) : plan;
    EXPECT_EQ(below.find("Sort"), std::string::npos) << "page " << page << ":\n" << plan;
  }
}

// With every way of reading a whole table priced out, the planner still takes one only where
// nothing else can give the page: a de-duplicated union of all customers is such a way.
TEST_P(ListOrderTest, ThePageLooksUpOnlyItsOwnRows) {
  Db().ExecuteBatch("SET enable_sort = off; SET enable_seqscan = off; SET enable_hashjoin = off;"
                    " SET enable_mergejoin = off; SET enable_hashagg = off; SET enable_bitmapscan = off");
  const std::string plan = Plan(1);
  for (const char* whole : {"Seq Scan", "Unique", "Aggregate", "Sort"})
    EXPECT_EQ(plan.find(whole), std::string::npos) << whole << " in\n" << plan;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListOrderTest,
    ::testing::Values(ListCase{"Helpcalls", "Helpcalls", "1 = 1", "DateOpened Desc"},
                      ListCase{"PersonalHelpcalls", "Helpcalls", "1 = 1 AND Z.AssignedToId = 1", "DateOpened Desc"},
                      ListCase{"Machines", "MachineSummary", "1 = 1", "MachineName ASC"},
                      ListCase{"MachineSoftware", "MachinesSoftware", "1 = 1", "Description ASC"},
                      ListCase{"FolderMessages", "FolderMessages", "1 = 1", "DateSent Desc"},
                      ListCase{"Alerts", "AlertSummary", "Z.AlertType <> 3", "AlertTimeInfo ASC"}),
    [](const auto& info) { return info.param.name; });

// Messages in the Inbox, the sent folder and a folder of the user's, many sent at one time, some
// with no date, one archived; alerts of every kind, many at one time.
constexpr char kOrderFixture[] = R"(
INSERT INTO qmMessages (Id, FolderId, Subject, DateSent, IsArchived) OVERRIDING SYSTEM VALUE
  SELECT n, (ARRAY[-1, -2, 1])[n % 3 + 1], 'Message ' || n,
    CASE WHEN n % 7 <> 0 THEN timestamp '2024-03-30 23:10:00.125' + (n * 5 % 4) * interval '1 hour 15 minutes' END,
    CASE WHEN n = 40 THEN 1 ELSE 0 END
  FROM generate_series(10, 60) n;
INSERT INTO qmAlerts (Id, MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo)
  OVERRIDING SYSTEM VALUE SELECT n, (ARRAY[1, 1, 1, 1, 1, 2, NULL])[n % 7 + 1], (ARRAY[1, 1, 1, 1, 1, 2, 1])[n % 7 + 1],
    (ARRAY['qmMachines', 'qmPNPDevices', 'qmPNPDevicesDisks', 'qmMachinesSoftwareEx', 'qmPNPDevicesProcessors',
           'qmMachines', 'qmAppointments'])[n % 7 + 1], 'Alert ' || n, CASE WHEN n % 7 = 6 THEN 3 ELSE 1 END,
    timestamp '2024-03-01' + (n * 3 % 5) * interval '1 day'
  FROM generate_series(10, 60) n;
)";

struct OrderCase {
  std::string name;
  std::string server_zone;
  std::string dataset;
  std::string condition;
  std::string order;
  data::NamedValues params;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class PageOrderTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  // The Id column of the rows in the order the statement gives.
  std::vector<std::string> Ids(const std::string& sql) {
    const data::QueryResult result = Db().Execute(data::ParseNamedParameters(sql), GetParam().params);
    const int column = result.FindColumn("Id").value();
    std::vector<std::string> ids;
    for (int row = 0; row < result.RowCount(); ++row) ids.emplace_back(result.Text(row, column));
    return ids;
  }
};

// Each page of three holds the rows the list shows in that place when ordered by the shown
// columns themselves; the pages past the middle are read from the end.
TEST_P(PageOrderTest, PagesHoldTheRowsInTheOrderTheListShows) {
  const OrderCase& list = GetParam();
  LoadFixture();
  Db().ExecuteBatch(std::string(kOrderFixture) + "SET TIME ZONE '" + list.server_zone + "'");
  const data::DatasetDef& def = Schema().GetDataset(list.dataset);
  const std::string select = "SELECT * FROM ( " + def.sql + " ) Z WHERE " + list.condition;
  const std::vector<std::string> shown = Ids("SELECT Id FROM ( " + select + " ) S ORDER BY " + list.order + ", Id");
  ASSERT_GT(shown.size(), 10u);
  const int size = 3, rows = static_cast<int>(shown.size());
  for (int page = 1; page <= (rows + size - 1) / size; ++page) {
    const int end = std::min(page * size, rows);
    const std::vector<std::string> expected(shown.begin() + std::max(0, end - size), shown.begin() + end);
    EXPECT_EQ(Ids(PageStatement(def, select, {page, size, list.order}, rows)), expected) << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PageOrderTest,
    ::testing::Values(
        OrderCase{"InboxServerAheadOfUtcReaderBehindIt", "Etc/GMT-2", "FolderMessages", "1 = 1", "DateSent Desc",
                  {{"aFolderId", -1}, {"aTimeOffset", 60}}},
        OrderCase{"SentFolderServerAheadOfUtcReaderFurtherAhead", "Etc/GMT-2", "FolderMessages", "1 = 1",
                  "DateSent Desc", {{"aFolderId", -2}, {"aTimeOffset", -330}}},
        OrderCase{"SentFolderServerBehindUtcByHalfHours", "America/St_Johns", "FolderMessages", "1 = 1",
                  "DateSent Desc", {{"aFolderId", -2}, {"aTimeOffset", 0}}},
        OrderCase{"SentFolderOldestFirst", "UTC", "FolderMessages", "1 = 1", "DateSent ASC",
                  {{"aFolderId", -2}, {"aTimeOffset", 45}}},
        OrderCase{"UsersFolder", "Etc/GMT+5", "FolderMessages", "1 = 1", "DateSent Desc",
                  {{"aFolderId", 1}, {"aTimeOffset", 300}}},
        OrderCase{"Alerts", "UTC", "AlertSummary", "Z.AlertType <> 3", "AlertTimeInfo ASC", {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service
