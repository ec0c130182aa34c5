/*
 * Tests refresh broadcasting and list paging. A RefreshSpeaker's Speak calls Refresh on every
 * subscriber that listens to it, in joining order. A RefreshSubscriber reloads its RefreshDataset
 * or runs on_refresh, and keeps the current row by key field. It postpones reloads while a row is
 * being edited and does not count a thrown reload as loaded. It also tracks paging, and keeps page
 * size and order in a ListStateStore under its own name. KeyedRows and MemoryStore are in-memory
 * fakes of the dataset and the store.
 */
#include "vex/lib/list_refresh.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "case_name.h"

namespace vex::lib {
namespace {

// A list of integer keys with a cursor; its reload takes the rows `next_rows` holds.
class KeyedRows : public RefreshDataset {
 public:
  std::vector<std::int32_t> rows;
  std::vector<std::int32_t> next_rows;
  std::int64_t current = 0;  // counted from 1
  bool open = true;
  bool editing = false;
  int reloads = 0;

  bool IsOpen() const override { return open; }
  bool IsEditing() const override { return editing; }
  bool HasField(std::string_view field) const override { return field == "Id"; }
  Variant CurrentValue(std::string_view) const override {
    // A cursor of 0 means no current row, which gives an empty Variant.
    return current >= 1 ? Variant(rows[static_cast<std::size_t>(current - 1)]) : Variant();
  }
  std::int64_t CurrentRecordNumber() const override { return current; }
  std::int64_t RecordCount() const override { return static_cast<std::int64_t>(rows.size()); }
  // The cursor moves to the first row whose key equals the value. It is left unchanged when no row
  // matches.
  bool Locate(std::string_view, const Variant& value) override {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (Variant(rows[i]) == value) {
        current = static_cast<std::int64_t>(i) + 1;
        return true;
      }
    }
    return false;
  }
  // Numbers are only raised to 1, never lowered to the row count. The expected rows past the end
  // therefore come from the subscriber's own choice of row.
  void GoToRecord(std::int64_t number) override { current = rows.empty() ? 0 : std::max<std::int64_t>(number, 1); }
  void DisableControls() override {}
  void EnableControls() override {}
  // Like a fresh query, a reload takes next_rows and puts the cursor on the first row, or on 0
  // when the list is empty.
  void Reopen() override {
    ++reloads;
    rows = next_rows;
    open = true;
    current = rows.empty() ? 0 : 1;
  }
};

// Keys join the list name with " Page Size" or " Order By", so each list keeps its own settings.
// writes counts stores.
class MemoryStore : public ListStateStore {
 public:
  std::map<std::string, std::int32_t> sizes;
  std::map<std::string, std::string> orders;
  int writes = 0;
  std::optional<std::int32_t> ReadPageSize(const std::string& list) const override {
    auto found = sizes.find(list + " Page Size");
    return found == sizes.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<std::string> ReadOrderBy(const std::string& list) const override {
    auto found = orders.find(list + " Order By");
    return found == orders.end() ? std::nullopt : std::optional(found->second);
  }
  void WritePageSize(const std::string& list, std::int32_t size) override {
    sizes[list + " Page Size"] = size;
    ++writes;
  }
  void WriteOrderBy(const std::string& list, const std::string& order) override {
    orders[list + " Order By"] = order;
    ++writes;
  }
};

TEST(RefreshSpeakerTest, RefreshesSubscribersInTheOrderTheyJoinedEachOnce) {
  std::vector<std::string> refreshed;
  RefreshSpeaker helpcalls, messages;
  helpcalls.Speak();  // nobody listens: nothing happens
  auto subscriber = [&](const std::string& name) {
    auto s = std::make_unique<RefreshSubscriber>(name);
    s->on_refresh = [&refreshed, name] { refreshed.push_back(name); };
    return s;
  };
  auto folders = subscriber("refFolders"), list = subscriber("refMessages"), calls = subscriber("refHelpcalls");
  folders->Listen(messages);
  list->Listen(messages);
  list->Listen(helpcalls);
  calls->Listen(helpcalls);
  calls->Listen(messages);
  calls->Listen(messages);  // named twice: still refreshed once per Speak
  // refFolders and refMessages joined messages first and second. refHelpcalls comes third because
  // it joined messages third, even though it joined helpcalls earlier.
  messages.Speak();
  EXPECT_EQ(refreshed, (std::vector<std::string>{"refFolders", "refMessages", "refHelpcalls"}));

  refreshed.clear();
  {
    auto window_list = subscriber("window's activity");  // a record window's own list, behind the module's
    window_list->Listen(helpcalls);
    helpcalls.Speak();
  }
  helpcalls.Speak();  // the window's list left with the window
  // The first Speak reaches the window's list and the second does not.
  EXPECT_EQ(refreshed, (std::vector<std::string>{"refMessages", "refHelpcalls", "window's activity", "refMessages",
                                                 "refHelpcalls"}));

  refreshed.clear();
  {
    // A speaker destroyed while a subscriber listens leaves that subscriber's Speakers list, so
    // only messages remains.
    RefreshSpeaker passing;
    folders->Listen(passing);
  }
  EXPECT_EQ(folders->Speakers().size(), 1u) << "a destroyed speaker is forgotten by its subscribers";
  // A destroyed subscriber leaves its speakers, so the next Speak skips refFolders.
  folders.reset();
  messages.Speak();
  EXPECT_EQ(refreshed, (std::vector<std::string>{"refMessages", "refHelpcalls"}));
}

struct RowCase {
  const char* name;
  std::vector<std::int32_t> before;
  std::int64_t current;
  std::vector<std::int32_t> after;
  std::int64_t expected;
};

class KeptRowTest : public ::testing::TestWithParam<RowCase> {};

// With a key field set, Refresh notes the current key, reloads, then looks the key up again.
TEST_P(KeptRowTest, ReloadKeepsTheCurrentRowByKey) {
  const RowCase& c = GetParam();
  KeyedRows rows;
  rows.rows = c.before;
  rows.current = c.current;
  rows.next_rows = c.after;
  RefreshSubscriber subscriber("refHelpcalls");
  subscriber.SetDataset(&rows);
  subscriber.SetKeyField("Id");
  subscriber.Refresh();
  EXPECT_EQ(rows.current, c.expected);
  EXPECT_TRUE(subscriber.Loaded());
}

// Worked rows: key 20 at row 2 moves to row 3 once 5 is inserted before it. When 20 is deleted the
// row number 2 is kept, now holding 30. Row 3 of a list cut to one row goes to row 1. An empty
// reload leaves row 0. With no row before, the reload's first row is taken.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeptRowTest,
    ::testing::Values(RowCase{"KeyMovedDown", {10, 20, 30}, 2, {5, 10, 20, 30}, 3},
                    RowCase{"DeletedRowKeepsItsNumber", {10, 20, 30}, 2, {10, 30}, 2},
                    RowCase{"ShorterListGoesToTheLastRow", {10, 20, 30}, 3, {10}, 1},
                    RowCase{"EmptyListHasNoRow", {10, 20}, 2, {}, 0},
                    RowCase{"NoCurrentRowGoesToTheFirst", {}, 0, {7, 8}, 1}),
    CaseName{});

TEST(RefreshSubscriberTest, RefreshDuringAnEditWaitsForTheEditToEnd) {
  KeyedRows rows;
  rows.rows = {1, 2};
  rows.current = 2;
  rows.next_rows = {1, 2, 3};
  rows.editing = true;
  RefreshSpeaker speaker;
  RefreshSubscriber subscriber("refTasks");
  subscriber.SetDataset(&rows);
  subscriber.SetKeyField("Id");
  subscriber.Listen(speaker);
  // The dataset is editing, so the speaker's refresh is kept pending instead of reloading.
  speaker.Speak();
  EXPECT_EQ(rows.reloads, 0) << "the row being edited is not overwritten";
  EXPECT_TRUE(subscriber.RefreshPending());
  // EditEnded runs the pending reload only once the dataset reports it is no longer editing.
  subscriber.EditEnded();
  EXPECT_EQ(rows.reloads, 0) << "still editing";
  rows.editing = false;
  subscriber.EditEnded();
  EXPECT_EQ(rows.reloads, 1) << "the kept reload runs once the edit ends";
  // The key 2 is still found at row 2 after the reload into {1, 2, 3}.
  EXPECT_EQ(rows.current, 2);
  EXPECT_FALSE(subscriber.RefreshPending());
  subscriber.EditEnded();
  EXPECT_EQ(rows.reloads, 1) << "an edit without a waiting reload reloads nothing";
}

TEST(RefreshSubscriberTest, FailedReloadsAreDiscardedAndEnsureLoadedTriesAgain) {
  KeyedRows rows;
  RefreshSubscriber subscriber("refMachines");
  subscriber.SetDataset(&rows);
  bool fail = true;
  // A handler takes the place of the dataset's own reload. A throw from it is caught by Refresh,
  // and Loaded stays false.
  subscriber.on_refresh = [&] {
    if (fail) throw std::runtime_error("refused");
    rows.Reopen();
  };
  EXPECT_NO_THROW(subscriber.Refresh());
  EXPECT_FALSE(subscriber.Loaded()) << "a refused reload does not count as loaded";
  EXPECT_FALSE(subscriber.EnsureLoaded());

  RefreshSubscriber handler_only("refToday");
  handler_only.on_refresh = [&] {
    if (fail) throw std::runtime_error("refused");
  };
  // A subscriber with no dataset depends on its handler alone for Loaded.
  EXPECT_FALSE(handler_only.EnsureLoaded());
  EXPECT_FALSE(handler_only.Loaded());
  fail = false;
  // EnsureLoaded returns true only when it loads now. Once loaded, it does nothing and returns
  // false.
  EXPECT_TRUE(handler_only.EnsureLoaded());
  EXPECT_FALSE(handler_only.EnsureLoaded()) << "loaded lists are not reloaded";

  // A dataset whose reload was refused loads again even though it is still open.
  EXPECT_TRUE(subscriber.EnsureLoaded()) << "an open list whose reload was refused loads again";
  EXPECT_EQ(rows.reloads, 1);
  EXPECT_FALSE(subscriber.EnsureLoaded());
  // Closing the dataset makes EnsureLoaded reload it.
  rows.open = false;
  EXPECT_TRUE(subscriber.EnsureLoaded()) << "a closed list reloads";
  EXPECT_EQ(rows.reloads, 2);
}

struct PagingCase {
  const char* name;
  std::int32_t total;
  std::int32_t page;
  // The page step under test, called through a member pointer.
  void (RefreshSubscriber::*step)();
  std::int32_t expected_page;
  bool reloads;
};

class PagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PagingTest, StepsReloadOnlyWhenThePageChanges) {
  const PagingCase& c = GetParam();
  MemoryStore store;
  RefreshSubscriber subscriber("refHelpcalls", &store);
  // With an empty store the page size is 100, so 250 rows make 3 pages.
  subscriber.FinishSetUp();
  int reloads = 0;
  // The handler is in place before the totals are set. The expected counts therefore show that
  // setting the total and the current page reloads nothing.
  subscriber.on_refresh = [&] { ++reloads; };
  subscriber.SetTotalRecords(c.total);
  subscriber.SetCurrentPage(c.page);
  (subscriber.*c.step)();
  EXPECT_EQ(subscriber.CurrentPage(), c.expected_page);
  EXPECT_EQ(reloads, c.reloads ? 1 : 0);
}

// A step that leaves the page unchanged does not reload. With 0 rows there are 0 pages, so
// LastPage moves from 1 to 0 and reloads.
INSTANTIATE_TEST_SUITE_P(
    Steps, PagingTest,
    ::testing::Values(PagingCase{"NextFromFirst", 250, 1, &RefreshSubscriber::NextPage, 2, true},
                    PagingCase{"NextOnLast", 250, 3, &RefreshSubscriber::NextPage, 3, false},
                    PagingCase{"PriorOnFirst", 250, 1, &RefreshSubscriber::PriorPage, 1, false},
                    PagingCase{"PriorFromSecond", 200, 2, &RefreshSubscriber::PriorPage, 1, true},
                    PagingCase{"LastOfThree", 250, 1, &RefreshSubscriber::LastPage, 3, true},
                    PagingCase{"LastOfEmptyList", 0, 1, &RefreshSubscriber::LastPage, 0, true},
                    PagingCase{"FirstOnFirst", 250, 1, &RefreshSubscriber::FirstPage, 1, false},
                    PagingCase{"FirstFromThird", 250, 3, &RefreshSubscriber::FirstPage, 1, true}),
    CaseName{});

TEST(RefreshSubscriberTest, ARefusedPageStepKeepsThePageItShowed) {
  KeyedRows rows;
  RefreshSubscriber listed("refMachines");
  listed.SetDataset(&rows);
  RefreshSubscriber handler_only("refToday");
  for (RefreshSubscriber* subscriber : {&listed, &handler_only}) {
    subscriber->on_refresh = [] { throw std::runtime_error("refused"); };
    subscriber->SetTotalRecords(250);
    subscriber->SetPageSize(100);
    for (void (RefreshSubscriber::*step)() : {&RefreshSubscriber::NextPage, &RefreshSubscriber::LastPage}) {
      // The catch lets the step either rethrow or swallow the refusal. Either way the page stays
      // at 1.
      try {
        (subscriber->*step)();
      } catch (const std::runtime_error&) {
      }
      EXPECT_EQ(subscriber->CurrentPage(), 1) << subscriber->Name();
    }
  }
}

// The page count is total/size rounded up. It must hold at the int32 limit: 2147483647 rows make 1
// page of 2147483647, or 1073741824 pages of 2.
TEST(RefreshSubscriberTest, PageCountRoundsUpWithoutOverflow) {
  RefreshSubscriber subscriber("refHelpcalls");
  subscriber.FinishSetUp();
  for (auto [total, size, pages] : {std::tuple{250, 100, 3}, {200, 100, 2}, {0, 100, 0},
                                    {2147483647, 2147483647, 1}, {2147483647, 2, 1073741824}}) {
    subscriber.SetTotalRecords(total);
    subscriber.SetPageSize(size);
    EXPECT_EQ(subscriber.PageCount(), pages) << total << " rows of " << size;
  }
}

TEST(RefreshSubscriberTest, PageSizeAndOrderAreStoredPerList) {
  MemoryStore store;
  store.orders["refMachines Order By"] = "Tag DESC";
  RefreshSubscriber machines("refMachines", &store);
  machines.SetOrderBy("MachineName ASC");
  machines.SetPageSize(100);
  machines.FinishSetUp();
  // The stored order replaces the one set before FinishSetUp, and reading the store writes nothing
  // back.
  EXPECT_EQ(machines.PageSize(), 100) << "no stored size: the default, whatever was set up";
  EXPECT_EQ(machines.OrderBy(), "Tag DESC");
  EXPECT_EQ(store.writes, 0);

  int reloads = 0;
  machines.on_refresh = [&] { ++reloads; };
  // 0 and -5 are ignored and 100 is the current size, so none of them reloads or writes.
  for (std::int32_t ignored : {0, -5, 100}) machines.SetPageSize(ignored);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(store.writes, 0);
  machines.SetPageSize(25);
  // An unchanged order neither reloads nor writes, so the two reloads come from the size 25 and
  // the new order.
  machines.SetOrderBy("Tag DESC");  // unchanged
  machines.SetOrderBy("MachineName DESC");
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(store.sizes["refMachines Page Size"], 25);
  EXPECT_EQ(store.orders["refMachines Order By"], "MachineName DESC");

  // A second subscriber under the same name reads back what the first one stored.
  RefreshSubscriber again("refMachines", &store);
  again.FinishSetUp();
  EXPECT_EQ(again.PageSize(), 25);
  EXPECT_EQ(again.OrderBy(), "MachineName DESC");
}

struct RangeCase {
  const char* name;
  std::int32_t total, size, page;
  std::int64_t first, last;  // 0, 0 for no rows
};

class PageRowRangeTest : public ::testing::TestWithParam<RangeCase> {};

// PageRowRange gives 1-based first and last row numbers, or nothing when there are no rows.
TEST_P(PageRowRangeTest, FollowsTheServersPaging) {
  const RangeCase& c = GetParam();
  const std::optional<PageRows> rows = PageRowRange(c.total, c.size, c.page);
  if (c.first == 0) {
    EXPECT_FALSE(rows);
    return;
  }
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->first, c.first);
  EXPECT_EQ(rows->last, c.last);
}

// Page 0 counts as the first page, and pages past the end fall back to the last. The last page is
// a full page ending on the final row: page 5 of 230 rows at 50 covers 181 to 230. Likewise
// 2147483647 rows at 2147483600 per page give 48 to 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PageRowRangeTest,
    ::testing::Values(RangeCase{"NoRows", 0, 50, 3, 0, 0}, RangeCase{"NegativeTotal", -4, 50, 1, 0, 0},
                    RangeCase{"FewerRowsThanAPage", 30, 50, 1, 1, 30}, RangeCase{"SecondPage", 100, 50, 2, 51, 100},
                    RangeCase{"LastPageHoldsTheLastRows", 230, 50, 5, 181, 230},
                    RangeCase{"PageZeroIsTheFirst", 230, 50, 0, 1, 50},
                    RangeCase{"PagePastTheEnd", 230, 50, 2147483647, 181, 230},
                    RangeCase{"HugePagesDoNotOverflow", 2147483647, 2147483600, 2147483647, 48, 2147483647},
                    RangeCase{"WholeListSize", 230, 2147483647, 1, 1, 230}),
    CaseName{});

}  // namespace
}  // namespace vex::lib
