// The help-call list against vexserverd over HTTP on loopback, with 100,000 calls: opening,
// a sort on two columns, a built filter and paging each take one round trip and show the rows the
// same query gives in SQL; a save refreshes the subscribed lists keeping the current row by key.
#include <gtest/gtest.h>

#include "client/shell/lists/grid_filter.h"
#include "client/shell/lists/tests/served_desk.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

using service::testing::QueryValue;

// At 100 rows per page, 100,000 calls make 1000 pages.
constexpr int kCalls = 100'000;

class HelpcallListTest : public ServedDeskTest {
 protected:
  // The calls are only read, but for the one test that saves a subject and adds a call.
  static void SetUpTestSuite() {
    ServedDeskTest::SetUpTestSuite();
    // The calls are inserted once for the whole suite, one every seven minutes from the start of
    // 2024. Even numbers are about a printer and odd ones about the network, with status n mod 5
    // and priority one above it.
    QueryValue(server_->Catalog(),
               "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority, CustomerName) SELECT "
               "timestamp '2024-01-01' + n * interval '7 minutes', 'Call ' || n || CASE WHEN n % 2 = 0 THEN "
               "' printer' ELSE ' network' END, n % 5, n % 5 + 1, 'Caller ' || n FROM generate_series(1, " +
                   std::to_string(kCalls) + ") n");
    // ANALYZE gives the planner statistics for the freshly filled table.
    QueryValue(server_->Catalog(), "ANALYZE qmHelpcalls");
  }

  HelpcallListTest() {
    // Showing every activity keeps the default activity filter from hiding any of the generated
    // calls.
    lists_.selections.helpcall_activity = contract::TActivityFilter::aftAll;
    ListDefinition counted = lists_.List("refHelpcalls").Definition();
    // The copied definition's fetch is wrapped to count each call before passing it on to the
    // original fetch. The counted list is a separate ServerList, not the one lists_ keeps.
    counted.fetch = [this, fetch = counted.fetch](contract::IVexService& s, const std::string& t, const PageRequest& r,
                                                   std::int32_t& total, contract::TResultCode& code) {
      ++round_trips_;
      return fetch(s, t, r, total, code);
    };
    calls_ = std::make_unique<ServerList>(counted, desk_.access, check_, nullptr);
  }

  // The ids of the list as shown, joined by commas.
  std::string ShownIds() {
    std::string ids;
    for (int row = 0; row < calls_->Model().rowCount(); ++row) {
      ids += (ids.empty() ? "" : ",") + std::to_string(calls_->Model().Value(row, "Id").AsInt32());
    }
    return ids;
  }
  static std::string SqlIds(const std::string& where, const std::string& order, int offset, int limit = 100) {
    // Id is added after the requested order so that rows with equal keys come in one fixed order
    // on both sides. row_number carries that order into string_agg.
    return QueryValue(server_->Catalog(), "SELECT string_agg(Id::text, ',' ORDER BY k) FROM (SELECT Id, row_number() "
                                          "OVER (ORDER BY " + order + ", Id) k FROM qmHelpcalls WHERE " + where +
                                          " ORDER BY " + order + ", Id LIMIT " + std::to_string(limit) +
                                          " OFFSET " + std::to_string(offset) + ") x");
  }

  std::unique_ptr<ServerList> calls_;
  int round_trips_ = 0;
};

TEST_F(HelpcallListTest, OpensSortsFiltersAndPagesInOneRoundTripEach) {
  lib::RefreshSubscriber& list = calls_->Subscriber();
  // Opening loads the first page in one fetch, together with the total of all calls, newest first.
  ASSERT_TRUE(list.EnsureLoaded());
  EXPECT_EQ(round_trips_, 1);
  EXPECT_EQ(list.TotalRecords(), kCalls);
  EXPECT_EQ(calls_->Model().rowCount(), 100) << "never more than a page";
  EXPECT_EQ(ShownIds(), SqlIds("true", "DateOpened DESC", 0));

  std::vector<SortColumn> sort;
  // Two plain clicks make Priority descending, and an added click puts DateOpened ascending after
  // it. Setting that order reloads in a single fetch.
  ToggleSortColumn(sort, "Priority", false);
  ToggleSortColumn(sort, "Priority", false);
  ToggleSortColumn(sort, "DateOpened", true);
  list.SetOrderBy(OrderByText(sort));
  EXPECT_EQ(round_trips_, 2);
  EXPECT_EQ(ShownIds(), SqlIds("true", "Priority DESC, DateOpened ASC", 0));

  const FilterNode filter = FilterNode::Group(
      FilterJoin::kAnd,
      {FilterNode::Condition("Subject", data::FieldType::kString, FilterOperator::kLike, {"%printer%"}),
       FilterNode::Group(FilterJoin::kOr,
                         {FilterNode::Condition("Status", data::FieldType::kInt32, FilterOperator::kInList, {1, 3}),
                          FilterNode::Condition("DateOpened", data::FieldType::kDateTime, FilterOperator::kLess,
                                                {lib::EncodeDateTime({2024, 2, 1, 0, 0, 0, 0})})})});
  // The same filter written by hand in SQL, for comparison with what the list's conversion sends.
  const std::string where = "Subject ILIKE '%printer%' AND (Status IN (1, 3) OR DateOpened < '2024-02-01')";
  // Setting the criteria does not fetch by itself; the Refresh after it makes the third round
  // trip.
  list.SetFilterCriteria(CriteriaFromFilter(filter));
  list.Refresh();
  EXPECT_EQ(round_trips_, 3);
  EXPECT_EQ(std::to_string(list.TotalRecords()), QueryValue(server_->Catalog(), "SELECT count(*) FROM qmHelpcalls WHERE " + where));
  EXPECT_EQ(ShownIds(), SqlIds(where, "Priority DESC, DateOpened ASC", 0));

  list.NextPage();
  EXPECT_EQ(round_trips_, 4);
  EXPECT_EQ(ShownIds(), SqlIds(where, "Priority DESC, DateOpened ASC", 100));
  // The last page holds 100 rows and ends on the total, so its rows start at offset total - 100.
  list.LastPage();
  EXPECT_EQ(round_trips_, 5);
  const std::int32_t total = list.TotalRecords();
  EXPECT_EQ(ShownIds(), SqlIds(where, "Priority DESC, DateOpened ASC", total - 100)) << "the last page holds the last rows";
  const std::optional<lib::PageRows> caption = lib::PageRowRange(total, list.PageSize(), list.CurrentPage());
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->last - caption->first + 1, 100);
  EXPECT_EQ(caption->last, total);
  // Asking for a page past the last makes no fetch.
  list.NextPage();
  EXPECT_EQ(round_trips_, 5) << "no page after the last";
  EXPECT_TRUE(prompts_.said.isEmpty()) << prompts_.said.join("; ").toStdString();
}

// A record window saves a call and speaks: the list reloads keeping its current call, and an
// edit in the list itself holds the reload back until its change has reached the server.
TEST_F(HelpcallListTest, SavesReloadTheListKeepingTheCurrentCall) {
  // This is the list that lists_ keeps, the one the speakers reach, unlike calls_.
  ServerList& calls = lists_.List("refHelpcalls");
  ASSERT_TRUE(calls.Subscriber().EnsureLoaded());
  ListTableModel& model = calls.Model();
  model.SetCurrentRow(3);
  const data::Value current = model.Value(3, "Id");

  // A call dated 2030 sorts above every generated call under the default newest-first order.
  QueryValue(server_->Catalog(), "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) "
                                 "VALUES (timestamp '2030-01-01', 'Newest call', 0, 1) RETURNING Id");
  // The speaker reloads the list. The new call becomes row 0, and the current row moves from 3 to
  // 4 to stay on the same Id.
  lists_.Speaker("spkHelpcalls").Speak();
  EXPECT_EQ(model.Value(0, "Subject"), data::Value("Newest call"));
  EXPECT_EQ(model.CurrentRow(), 4);
  EXPECT_EQ(model.Value(model.CurrentRow(), "Id"), current);

  // Editing a cell leaves an unsent change in the model.
  ASSERT_TRUE(model.setData(model.index(model.CurrentRow(), model.FieldColumn("Subject")), QString("Toner low")));
  // A speak from the messages speaker also reaches this list. With the edit unsent, its reload is
  // held as pending rather than overwriting the edit.
  lists_.Speaker("spkMessages").Speak();
  EXPECT_TRUE(calls.Subscriber().RefreshPending());
  EXPECT_EQ(model.Value(model.CurrentRow(), "Subject"), data::Value("Toner low")) << "the edit is not overwritten";
  // Sending the change writes the new subject to the table, the held reload then runs, and the
  // current row stays on the same call.
  ASSERT_TRUE(calls.ApplyUpdates());
  EXPECT_EQ(QueryValue(server_->Catalog(), "SELECT Subject FROM qmHelpcalls WHERE Id = " + std::to_string(current.AsInt32())),
            "Toner low");
  EXPECT_FALSE(calls.Subscriber().RefreshPending()) << "the waiting reload ran once the change was sent";
  EXPECT_EQ(model.Value(model.CurrentRow(), "Id"), current);
  EXPECT_EQ(model.Value(model.CurrentRow(), "Subject"), data::Value("Toner low"));
}

}  // namespace
}  // namespace vex::client::testing
