// The main lists page in their default order through an index, from the front for the first
// page and from the end for the last, without sorting the list; with sorting switched off the
// planner chooses a Sort only when no index can give the order. (The alerts' view is a union
// joined on a computed item id, and the messages' date is computed per folder: neither order
// can come from an index.) The page of a list that shows its customers looks up only the
// customers of its own rows.
#include <gtest/gtest.h>

#include "server/service/schema/tests/service_database.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"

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
    const std::string select =
        "SELECT * FROM ( " + Schema().GetDataset(list.dataset).sql + " ) Z WHERE " + list.condition;
    const data::ParsedSql sql = data::ParseNamedParameters(
        "EXPLAIN " + data::PagedSelectSQL(select, page, 100, list.order, 10'000));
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
                      ListCase{"MachineSoftware", "MachinesSoftware", "1 = 1", "Description ASC"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service
