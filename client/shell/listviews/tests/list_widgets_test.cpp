// The list widgets driven offscreen: the grid's header clicks, filter row and builder reach the
// list's request; the paging bar's caption and steps; the unit editors' typing; the category tree
// and the reference list; the texts of stored numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/listviews/category_tree_view.h"
#include "client/shell/listviews/filter_builder_dialog.h"
#include "client/shell/listviews/filter_row.h"
#include "client/shell/listviews/grid_rows_model.h"
#include "client/shell/listviews/list_grid.h"
#include "client/shell/listviews/money_edit.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/listviews/reference_list_view.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/served_client.h"
#include "vex/data/contract_filter.h"
#include "vex/data/filter_sql.h"
#include "vex/lib/date_time.h"

namespace vex::client::testing {
namespace {

using data::FieldType;

// Five help calls with ids 1 to 5 and subjects "Call 1" to "Call 5". Priority is id % 3, so the
// priorities run 1, 2, 0, 1, 2. Only Id carries the key flag.
data::Dataset Calls() {
  data::Dataset calls{"Helpcalls",
                      {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                       {"Subject", FieldType::kString, 255, 0},
                       {"Priority", FieldType::kInt32, 0, 0}},
                      {}};
  for (std::int32_t id = 1; id <= 5; ++id) calls.rows.push_back({id, "Call " + std::to_string(id), id % 3});
  return calls;
}

// A list whose rows come from the test: the requests it is asked are kept.
class GridTest : public ::testing::Test {
 protected:
  // The list's loader ignores paging and the service it is handed. Each request records its order
  // and its WHERE text, reports a total of 5 and returns the same five rows, encoded as a data
  // stream and copied into a Binary.
  GridTest() {
    ListDefinition definition{"refHelpcalls", "Helpcalls", "Id", "DateOpened Desc", 100, LoadWay::kPagedKeptOnFailure,
                              ListTotal::kReported, 0,
                              [this](contract::IVexService&, const std::string&, const PageRequest& request,
                                     std::int32_t& total, contract::TResultCode& code) {
                                // The criteria are turned back into SQL with the alias Z, so tests
                                // compare the WHERE text a server would build from the request.
                                requests_.push_back({request.order, Where(request.criteria)});
                                code = contract::TResultCode::VEX_RESULT_OK;
                                total = 5;
                                data::DataStream stream;
                                stream.Add(Calls());
                                const std::string bytes = stream.Encode();
                                auto answer = std::make_unique<rpc::Binary>();
                                answer->data.assign(bytes.begin(), bytes.end());
                                return answer;
                              },
                              {}};
    list_ = std::make_unique<ServerList>(definition, desk_.access, check_, nullptr);
  }

  // Criteria that are absent or cannot be read give nullptr, which BuildCriteriaWhere takes as no
  // filter.
  static std::string Where(const contract::TqmFilterCriteriaList* criteria) {
    const auto read = data::FilterFromContract(criteria);
    return data::BuildCriteriaWhere(read ? &*read : nullptr, "Z", false);
  }

  struct Request {
    std::string order;
    std::string where;
  };
  // Requests never reach this address: the fixture's loader answers them without using the
  // service.
  ClientDesk desk_{"http://127.0.0.1:9/"};
  QuietPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  std::vector<Request> requests_;
  std::unique_ptr<ServerList> list_;
};

// A plain header click sorts by that column and Ctrl+click adds a further sort column or flips its
// direction. Each click must send exactly one request, and the filter row and the builder must
// reach the request's WHERE.
TEST_F(GridTest, HeaderClicksAndTheFilterRowReloadOnceEach) {
  ListGrid grid(*list_);
  grid.resize(600, 300);
  grid.show();
  ASSERT_TRUE(list_->Subscriber().EnsureLoaded());
  ASSERT_EQ(requests_.size(), 1u);

  QHeaderView* header = grid.View()->header();
  const auto click = [&](int column, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  // Three clicks after the first load make four requests: Priority ASC, then Priority ASC with
  // Subject ASC, then Priority ASC with Subject DESC.
  click(2, Qt::NoModifier);
  click(1, Qt::ControlModifier);
  click(1, Qt::ControlModifier);
  ASSERT_EQ(requests_.size(), 4u);
  EXPECT_EQ(requests_[1].order, "Priority ASC ");
  EXPECT_EQ(requests_.back().order, "Priority ASC , Subject DESC ");
  // The sort indicator stays on the first sort column, Priority, and does not move to the Subject
  // column that was Ctrl-clicked last.
  EXPECT_EQ(header->sortIndicatorSection(), 2);

  // setText sends nothing by itself. Return in one box applies every box at once, giving one
  // request that joins the two conditions with AND.
  grid.FilterBox("Subject")->setText("print");
  grid.FilterBox("Priority")->setText("2");
  QTest::keyClick(grid.FilterBox("Priority"), Qt::Key_Return);
  ASSERT_EQ(requests_.size(), 5u);
  EXPECT_EQ(requests_.back().where, " ( Z.Subject ILIKE '%print%' AND Z.Priority = 2 ) ");

  // "high" cannot be read for the Int32 Priority field. ApplyFilter emits FilterRefused and sends
  // no request.
  QSignalSpy refused(&grid, &ListGrid::FilterRefused);
  grid.FilterBox("Priority")->setText("high");
  grid.ApplyFilter();
  EXPECT_EQ(refused.count(), 1);
  EXPECT_EQ(requests_.size(), 5u) << "a filter that cannot be sent is not sent";

  grid.FilterBox("Priority")->clear();
  // The built filter is joined by AND with the Subject box that remains. Its one-condition OR
  // group still appears in its own brackets, and BETWEEN becomes >= and <=.
  grid.SetBuiltFilter(FilterNode::Group(FilterJoin::kOr, {FilterNode::Condition("Id", FieldType::kInt32, FilterOperator::kBetween, {2, 4})}));
  grid.ApplyFilter();
  EXPECT_EQ(requests_.back().where, " (  ( ( Z.Id >= 2 AND Z.Id <= 4 ) )  AND Z.Subject ILIKE '%print%' ) ");

  QSignalSpy activated(&grid, &ListGrid::RowActivated);
  // A single click makes row 3 current. The double click emits RowActivated once with row 3, and
  // the list's model follows the grid's current row.
  const QRect cell = grid.View()->visualRect(grid.Rows().IndexOfRow(3, 1));
  QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.front().front().toInt(), 3);
  EXPECT_EQ(list_->Model().CurrentRow(), 3) << "the grid's row is the list's current row";
}

// Layouts are keyed by the window and view names. A width saved under frmDeskhub/vwHelpcalls
// returns for that pair only, and a different view name keeps its own width.
TEST_F(GridTest, ColumnLayoutsAreKeptPerWindowAndView) {
  ASSERT_TRUE(list_->Subscriber().EnsureLoaded());
  {
    // This grid is destroyed at the end of the block, so the width restored below can only come
    // from the settings.
    ListGrid grid(*list_);
    grid.View()->header()->resizeSection(2, 321);
    grid.SaveLayout(desk_.settings, "frmDeskhub", "vwHelpcalls");
  }
  ListGrid again(*list_);
  again.RestoreLayout(desk_.settings, "frmDeskhub", "vwHelpcalls");
  EXPECT_EQ(again.View()->header()->sectionSize(2), 321);
  ListGrid other(*list_);
  other.RestoreLayout(desk_.settings, "frmDeskhub", "vwOpenHelpcalls");
  EXPECT_NE(other.View()->header()->sectionSize(2), 321);
}

// "Reset grids..." of the profile: stored layouts go and open grids take the layout their window
// gave them; other values stay.
TEST_F(GridTest, ResettingLayoutsForgetsThemAndPutsOpenGridsBack) {
  ASSERT_TRUE(list_->Subscriber().EnsureLoaded());
  // A layout value that is not a grid's columns; it must survive the reset.
  desk_.settings.WriteLayoutInteger("frmDeskhub Width", 900);
  {
    ListGrid grid(*list_);
    grid.View()->header()->resizeSection(2, 321);
    grid.SaveLayout(desk_.settings, "frmDeskhub", "vwHelpcalls");
  }
  ListGrid open(*list_);
  open.View()->hideColumn(0);  // the window's own default
  open.RestoreLayout(desk_.settings, "frmDeskhub", "vwHelpcalls");
  ASSERT_EQ(open.View()->header()->sectionSize(2), 321);
  // The reset deletes the stored "Columns" key and puts open grids back on their window's
  // defaults. Section 2 loses the restored 321, while the hidden column 0, set by the window,
  // stays hidden.
  ListGrid::ResetAllLayouts(desk_.settings);
  EXPECT_NE(open.View()->header()->sectionSize(2), 321);
  EXPECT_TRUE(open.View()->isColumnHidden(0));
  EXPECT_TRUE(desk_.settings.ReadLayoutString("frmDeskhub vwHelpcalls Columns").isNull());
  EXPECT_EQ(desk_.settings.ReadLayoutInteger("frmDeskhub Width", 0), 900);
}

TEST_F(GridTest, CaptionsNameTheColumnsAcrossLoads) {
  // The caption is set before the first load and must hold through that load and through the
  // Refresh after it.
  list_->Model().SetCaption("Subject", "Call subject");
  ASSERT_TRUE(list_->Subscriber().EnsureLoaded());
  const auto header = [&](int column) { return list_->Model().headerData(column, Qt::Horizontal).toString(); };
  EXPECT_EQ(header(1), "Call subject");
  // A field without a caption shows its own name.
  EXPECT_EQ(header(2), "Priority") << "no caption: the field's name";
  list_->Subscriber().Refresh();
  EXPECT_EQ(header(1), "Call subject");
  const ListGrid grid(*list_);
  EXPECT_EQ(grid.View()->model()->headerData(1, Qt::Horizontal).toString(), "Call subject") << "the grid shows it";
}

// AddGroup makes the conditions added after it land in the new OR group, as the expected WHERE
// shows. The filter goes through the contract form and back before SQL is built, as a request's
// filter does.
TEST(FilterBuilderTest, BuildsTheTreeAndRefusesValuesThatDoNotFit) {
  const data::Dataset calls = Calls();
  FilterBuilderDialog dialog(calls.fields, FilterNode::Group(FilterJoin::kAnd));
  dialog.AddCondition("Subject", FilterOperator::kLike, "%toner%");
  dialog.AddGroup(FilterJoin::kOr);
  // The values are split on semicolons, and "null" becomes NULL in the IN list.
  dialog.AddCondition("Priority", FilterOperator::kInList, "1; 2; null");
  dialog.AddCondition("Id", FilterOperator::kGreater, "3");
  const auto criteria = CriteriaFromFilter(dialog.Filter());
  const auto read = data::FilterFromContract(criteria.get());
  EXPECT_EQ(data::BuildCriteriaWhere(&*read, "Z", false),
            " ( Z.Subject ILIKE '%toner%' AND  ( Z.Priority IN (1, 2, NULL) OR Z.Id > 3 )  ) ");

  // A range with one value fails when the dialog is accepted. The result stays Rejected instead of
  // becoming Accepted.
  dialog.AddCondition("Priority", FilterOperator::kBetween, "1");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "a range needs two values: the dialog stays";
  dialog.RemoveSelected();
  // "urgent" cannot be read for the Int32 Priority field, so Filter() throws FilterInputError
  // instead of returning a tree.
  dialog.AddCondition("Priority", FilterOperator::kEqual, "urgent");
  EXPECT_THROW(dialog.Filter(), FilterInputError);
}

// The filter row reads a date and time in ISO's forms as it always has, a zone named set aside and
// the seconds whole (a zone, a fraction of a second, the 24:00 that ends a day), beside the forms a
// date box reads; those that name no zone are times of the wall clock, in an hour the local clock
// skips too.
TEST(FilterRowTest, ADateAndTimeInIsosFormsIsTakenAsWritten) {
  // Paris is made the local zone so that the 02:30 cases fall in the hour its clock skips on that
  // day. They must still come back as 02:30.
  const LocalZone paris("Europe/Paris");
  const data::FieldDef opened{"DateOpened", FieldType::kDateTime, 0, 0};
  // Builds an expected moment in the cases' month. Seconds default to 0 and milliseconds are
  // always 0, so the cases typed with ".500" expect the fraction dropped and the seconds kept
  // whole.
  const auto at = [](int day, int hour, int minute, int second = 0) {
    return lib::Variant(lib::EncodeDateTime({2026, 3, day, hour, minute, second, 0}));
  };
  const struct {
    const char* typed;
    lib::Variant value;
  } cases[] = {
      {"2026-03-29T10:00:00Z", at(29, 10, 0)},
      {"2026-03-29T10:00:00+02:00", at(29, 10, 0)},
      {"2026-03-29T23:00-05:00", at(29, 23, 0)},
      {"2026-03-29T10:00:15.500", at(29, 10, 0, 15)},
      {"2026-03-29T24:00:00", at(30, 0, 0)},
      {"2026-03-29T02:30:00Z", at(29, 2, 30)},
      {"2026-03-29T02:30:15.500", at(29, 2, 30, 15)},
      {"2026-03-29 02:30", at(29, 2, 30)},
  };
  // Each typed text must give one equality condition with the expected moment. A refusal is
  // recorded as a failure and the loop goes on to the next case.
  for (const auto& one : cases) {
    std::optional<FilterNode> condition;
    try {
      condition = FilterRowCondition(opened, {}, one.typed);
    } catch (const FilterInputError& refused) {
      ADD_FAILURE() << refused.what();
      continue;
    }
    ASSERT_TRUE(condition) << one.typed;
    EXPECT_EQ(condition->op, FilterOperator::kEqual) << one.typed;
    EXPECT_EQ(condition->values, std::vector<lib::Variant>{one.value}) << one.typed;
  }
  // Hour 25 is refused even with a zone, unlike 24:00, which reads as the start of the next day.
  EXPECT_THROW(FilterRowCondition(opened, {}, "2026-03-29T25:00:00Z"), FilterInputError);
}

// Where the language's short date writes the year with two digits (en_US, "M/d/yy"), a grid shows a
// date with its year whole, and the filter row reads what the cell shows as that date: 1 January
// 1970 is never "1/1/70", which reads as 2070.
TEST(FilterRowTest, AGridShowsADatesYearWholeAndTheFilterRowReadsItBack) {
  // The default locale is saved here and set back at the end, so the tests after this one see it
  // unchanged.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const data::FieldDef opened{"DateOpened", FieldType::kDateTime, 0, 0};
  const lib::DateTime midnight = lib::EncodeDateTime({1970, 1, 1, 0, 0, 0, 0});
  const lib::DateTime morning = lib::EncodeDateTime({1970, 1, 1, 9, 30, 0, 0});
  EXPECT_EQ(ValueText(data::Value(midnight)).toStdString(), "1/1/1970");
  // A date without a time reads as the whole day: a condition with two items, the first starting
  // at that day's midnight.
  const std::optional<FilterNode> day = FilterRowCondition(opened, {}, ValueText(data::Value(midnight)));
  ASSERT_TRUE(day && day->items.size() == 2u);
  EXPECT_EQ(day->items[0].values, std::vector<lib::Variant>{midnight}) << "from that day's start";
  const QString shown = ValueText(data::Value(morning));
  EXPECT_TRUE(shown.startsWith("1/1/1970 9:30")) << shown.toStdString();
  // Text that shows a time gives a single condition that holds that exact moment.
  const std::optional<FilterNode> moment = FilterRowCondition(opened, {}, shown);
  ASSERT_TRUE(moment);
  EXPECT_EQ(moment->values, std::vector<lib::Variant>{morning}) << shown.toStdString();
  QLocale::setDefault(before);
}

// The last page ends at the total and starts one page size before it: 230 rows by 50 on page 5
// give 181 to 230, not 201 to 250. Page 0 reads as the first page, and a total of 0 gives the
// `none` text. The last case must stay in range: 2147483647 - 2147483600 + 1 = 48.
TEST(PagingBarTest, CaptionFollowsTheServersPaging) {
  struct Case {
    std::int32_t total, size, page;
    const char* caption;
  };
  for (const Case& c : {Case{0, 50, 4, "No records"}, Case{30, 50, 1, "Rows 1 to 30 of 30 total"},
                        Case{100, 50, 2, "Rows 51 to 100 of 100 total"}, Case{230, 50, 5, "Rows 181 to 230 of 230 total"},
                        Case{230, 50, 0, "Rows 1 to 50 of 230 total"},
                        Case{2147483647, 2147483600, 2147483647, "Rows 48 to 2147483647 of 2147483647 total"}}) {
    EXPECT_EQ(PagingCaption("Rows %1 to %2 of %3 total", "No records", c.total, c.size, c.page), c.caption);
  }
}

TEST(PagingBarTest, ButtonsStepTheSubscriberInTheFetchFrame) {
  // The page size is set before FinishSetUp. on_refresh counts reloads, checks that the busy
  // cursor is set while it runs, reports 230 rows and throws once `fail` is true.
  lib::RefreshSubscriber subscriber("refHelpcalls");
  subscriber.SetPageSize(50);
  subscriber.FinishSetUp();
  int reloads = 0;
  bool fail = false;
  subscriber.on_refresh = [&] {
    ++reloads;
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "busy while loading";
    subscriber.SetTotalRecords(230);
    if (fail) throw std::runtime_error("refused");
  };
  QStatusBar status;
  PagingBar bar;
  bar.SetStatusBar(&status);
  bar.SetSubscriber(&subscriber);
  // With a subscriber but no load yet, the caption is the no-rows text.
  EXPECT_EQ(bar.RightCaption(), "No records");
  bar.Refresh();
  EXPECT_EQ(bar.RightCaption(), "Rows 1 to 50 of 230 total");
  // 230 rows at 50 per page make 5 pages, so Last goes to page 5 and reloads once.
  bar.LastButton()->click();
  EXPECT_EQ(subscriber.CurrentPage(), 5);
  EXPECT_EQ(bar.RightCaption(), "Rows 181 to 230 of 230 total");
  // Next on the last page does not reload; the two reloads so far are Refresh and Last.
  bar.NextButton()->click();
  EXPECT_EQ(reloads, 2) << "no page after the last";
  bar.PageSizeButton()->click();
  EXPECT_EQ(reloads, 2) << "the same page size reloads nothing";
  // A new size of 100 reloads once. 230 rows at 100 per page end at row 230, so the rows shown are
  // 131 to 230.
  bar.PageSizeBox()->setValue(100);
  bar.PageSizeButton()->click();
  EXPECT_EQ(reloads, 3);
  EXPECT_EQ(bar.RightCaption(), "Rows 131 to 230 of 230 total");

  fail = true;
  // The throw must pass out through Fetch with the override cursor popped and the status bar's
  // message cleared.
  subscriber.SetDataset(nullptr);
  EXPECT_THROW(bar.Refresh(), std::runtime_error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is restored";
  EXPECT_TRUE(status.currentMessage().isEmpty());
  // A format with two places where three are needed is refused with invalid_argument.
  EXPECT_THROW(bar.SetStatusText("Rows %1 of %2"), std::invalid_argument);
}

// DurationEdit shows minutes in the largest whole unit, so 2880 minutes show as 2 Days. A unit
// prefix in either case is completed: "3 W" gives 3 × 7 × 1440 = 30240 minutes and "5 Ho" gives
// 300. Empty text gives 0 Hours.
TEST(UnitEditsTest, TypedTextsAreCompletedAndTaken) {
  QuietPrompts prompts;
  DurationEdit duration(prompts);
  duration.SetMinutes(2880);
  EXPECT_EQ(duration.text(), "2 Days");
  struct Typed {
    const char* keys;
    const char* shown;
    std::int64_t minutes;
  };
  for (const Typed& typed : {Typed{"3 W", "3 Weeks", 30240}, Typed{"3 w", "3 Weeks", 30240}, Typed{"5 Ho", "5 Hours", 300},
                             Typed{"", "0 Hours", 0}}) {
    duration.clear();
    QTest::keyClicks(&duration, typed.keys);
    QTest::keyClick(&duration, Qt::Key_Return);
    EXPECT_EQ(duration.text(), typed.shown) << typed.keys;
    EXPECT_EQ(duration.Minutes(), typed.minutes) << typed.keys;
  }

  ITUnitEdit size(prompts);
  // With the exponent chosen automatically, the shown unit follows the size: 1536 bytes show as
  // 1.5 KB, and "2 MB" gives 2 × 1024 × 1024 = 2097152.
  size.Field().Helper().SetAutoExponent(true);
  size.SetValue(std::nullopt);
  EXPECT_EQ(size.text(), "");
  size.SetValue(1536);
  EXPECT_EQ(size.text(), "1.5 KB");
  QSignalSpy taken(&size, &ITUnitEdit::ValueTaken);
  size.clear();
  QTest::keyClicks(&size, "2 MB");
  QTest::keyClick(&size, Qt::Key_Return);
  ASSERT_EQ(taken.count(), 1);
  EXPECT_EQ(size.Value(), 2097152);
  EXPECT_EQ(size.text(), "2 MB");
  size.clear();
  // A unit the box does not offer is kept as typed. Return refuses it with the plain "not a
  // number" sentence and takes nothing.
  QTest::keyClicks(&size, "2 X");
  EXPECT_EQ(size.text(), "2 X") << "every keystroke stays";
  QTest::keyClick(&size, Qt::Key_Return);
  EXPECT_EQ(prompts.said, QStringList{"\"2 X\" is not a number."}) << "a unit that is not offered";
  EXPECT_EQ(size.text(), "2 X");
  EXPECT_EQ(size.Value(), 2097152) << "nothing taken";
  QTest::keyClick(&size, Qt::Key_Escape);
  EXPECT_EQ(size.text(), "2 MB") << "Esc shows the value held again";
  // Each refusal gives its own reason. The Esc after each one puts "2 MB" back, so every case
  // starts from the held value.
  for (const auto& [keys, said] :
       {std::pair{"-1 MB", "\"-1 MB\" is refused: this field takes no sign, it holds no negative number."},
        std::pair{"1.555 MB", "\"1.555 MB\" is refused: this field takes at most 2 decimals."},
        std::pair{"1,5 MB",
                  "\"1,5 MB\" is refused: digits are grouped by thousands only before the decimal sign \".\"."}}) {
    prompts.said.clear();
    size.selectAll();
    QTest::keyClicks(&size, keys);
    QTest::keyClick(&size, Qt::Key_Return);
    EXPECT_EQ(prompts.said, QStringList{said}) << "the reason, as a box without a unit gives it";
    QTest::keyClick(&size, Qt::Key_Escape);
  }
  EXPECT_EQ(size.Value(), 2097152) << "nothing taken";
  // Typed back as it shows, the unit in another case or left out: no edit.
  size.SetValue(1572865);
  EXPECT_EQ(size.text(), "1.5 MB");
  for (const char* keys : {"1.5 mb", "1.50"}) {
    size.selectAll();
    QTest::keyClicks(&size, keys);
    QTest::keyClick(&size, Qt::Key_Return);
    EXPECT_EQ(size.text(), "1.5 MB") << keys;
  }
  EXPECT_EQ(size.Value(), 1572865) << "the byte its shown digits hide stays";
}

// A box of money keeps every keystroke and reads the whole text on Enter: the amount it plainly
// writes, or a refusal saying why, the text kept for the user to correct; never what remains of
// the keys once some are left out. In French a "." where a decimal sign may stand is the decimal
// comma. The currency's symbol shown around an amount is no part of what is typed, and an amount
// only shown is not handed back.
TEST(MoneyEditTest, ATypedAmountIsTakenWholeOrRefusedSayingWhy) {
  // The box holds 7 before each case, so after a refusal Esc can be checked to show "7,00" in
  // French.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  QuietPrompts prompts;
  MoneyEdit money(prompts);
  QSignalSpy typed(&money, &MoneyEdit::ValueTyped);
  struct Keys {
    const char* keys;
    std::optional<double> taken;
    const char* said;  // the refusal, when refused
  };
  // "1.300,50" reads "." as grouping because "," follows it as the decimal sign, and "1300.5"
  // reads "." as the decimal comma. "1.300" and "12.000" alone could mean either, so they are
  // refused with both readings offered.
  for (const Keys& one :
       {Keys{"1300.5", 1300.5, ""}, Keys{".25", 0.25, ""}, Keys{"1.300,50", 1300.5, ""}, Keys{"1 300,50", 1300.5, ""},
        Keys{"1,5.", std::nullopt, "\"1,5.\" is refused: it has more than one decimal sign."},
        Keys{"1.5,", std::nullopt,
             "\"1.5,\" is refused: digits are grouped by thousands only before the decimal sign \",\"."},
        Keys{"1.23456", std::nullopt, "\"1.23456\" is refused: this field takes at most 4 decimals."},
        Keys{"1.300", std::nullopt,
             "\"1.300\" is refused: its \".\" may group thousands or stand for the decimal sign. Write \"1300\" or "
             "\"1,3\"."},
        Keys{"12.000", std::nullopt,
             "\"12.000\" is refused: its \".\" may group thousands or stand for the decimal sign. Write \"12000\" "
             "or \"12\"."},
        Keys{"1.5e3", std::nullopt, "\"1.5e3\" is not a number."},
        Keys{"-1.5", std::nullopt, "\"-1.5\" is refused: this field takes no sign, it holds no negative number."}}) {
    SCOPED_TRACE(one.keys);
    money.SetValue(data::Value(7.0));
    money.clear();
    typed.clear();
    prompts.said.clear();
    QTest::keyClicks(&money, one.keys);
    EXPECT_EQ(money.text().toStdString(), one.keys) << "every keystroke stays";
    QTest::keyClick(&money, Qt::Key_Return);
    if (one.taken) {
      ASSERT_EQ(typed.count(), 1);
      EXPECT_EQ(typed.front()[0].value<data::Value>(), data::Value(*one.taken));
      EXPECT_TRUE(prompts.said.isEmpty());
      EXPECT_FALSE(money.Refused());
    } else {
      EXPECT_EQ(typed.count(), 0) << "nothing handed on";
      EXPECT_EQ(prompts.said, QStringList{one.said});
      EXPECT_EQ(money.text().toStdString(), one.keys) << "the text stays for the user to correct";
      EXPECT_TRUE(money.Refused());
      QTest::keyClick(&money, Qt::Key_Escape);
      EXPECT_EQ(money.text().toStdString(), "7,00") << "Esc shows the amount held again";
    }
  }
  money.SetCurrencySymbol(QString::fromUtf8("\u20ac"));
  money.SetValue(data::Value(12.3456));
  // 12.3456 shows rounded to two decimals, followed by a no-break space and the symbol. Return on
  // the untouched text sends nothing, so the four decimals held are not lost.
  EXPECT_EQ(money.text().toStdString(), "12,35\u00a0\u20ac");
  typed.clear();
  QTest::keyClick(&money, Qt::Key_Return);
  EXPECT_EQ(typed.count(), 0) << "an amount only shown";
  QTest::keyClick(&money, Qt::Key_End);
  QTest::keyClick(&money, Qt::Key_0);
  QTest::keyClick(&money, Qt::Key_Backspace);
  QTest::keyClick(&money, Qt::Key_Return);
  EXPECT_EQ(typed.count(), 0) << "a key typed and taken back edits nothing";
  QTest::keyClick(&money, Qt::Key_Space);
  QTest::keyClick(&money, Qt::Key_Return);
  EXPECT_EQ(typed.count(), 0) << "nor does a blank after it";
  // The first five characters are "12,35". Typing over them leaves the no-break space and symbol,
  // which are not read as part of the amount, so 7.5 is taken and shown as "7,50 €".
  money.setSelection(0, 5);
  QTest::keyClicks(&money, "7.5");
  QTest::keyClick(&money, Qt::Key_Return);
  ASSERT_EQ(typed.count(), 1);
  EXPECT_EQ(typed.front()[0].value<data::Value>(), data::Value(7.5));
  EXPECT_EQ(money.text().toStdString(), "7,50\u00a0\u20ac");
  QLocale::setDefault(before);
}

// Money shows two decimals and a rate every digit it holds; neither in exponent form. The filter
// row takes a number as its cell shows it.
TEST(NumberTextTest, MoneyHasTwoDecimalsAndRatesTheirDigits) {
  // The field name chooses the format. Money fields show two decimals, whatever the case of the
  // name, as "cost" shows. Rate fields show every digit, so 1500000 has no decimals. An unnamed
  // field shows 0.000001 without an exponent. Each shown text must read back to the same number.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Shown {
    const char* field;
    double value;
    const char* text;
  };
  for (const Shown& shown : {Shown{"Cost", 12345.67, "12,345.67"}, Shown{"SalvageValue", 1500000, "1,500,000.00"},
                             Shown{"cost", 0.5, "0.50"}, Shown{"ExchangeRate", 1.23456789, "1.23456789"},
                             Shown{"DepreciationRate", 1500000, "1,500,000"}, Shown{"", 0.000001, "0.000001"}}) {
    EXPECT_EQ(ValueText(data::Value(shown.value), shown.field), shown.text) << shown.field << " " << shown.value;
    const std::optional<FilterNode> typed =
        FilterRowCondition({shown.field, FieldType::kDouble, 0, 0}, {}, QString::fromUtf8(shown.text));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->values, std::vector<lib::Variant>{shown.value}) << shown.text;
  }
  // In en_US a "," that is followed by only one digit cannot be a thousands group, so the text is
  // refused.
  EXPECT_THROW(FilterRowCondition({"Cost", FieldType::kDouble, 0, 0}, {}, "12,5"), FilterInputError)
      << "digits grouped where they are not";
  QLocale::setDefault(before);
}

// Row 3 is its own parent and row 4 names a parent, 77, that does not exist. Two top-level items
// are expected, the extra node first and then Hardware, so neither of those rows is at the top
// level.
TEST(CategoryTreeViewTest, ClicksReportTheCategory) {
  data::Dataset categories{"Categories",
                           {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                            {"ParentId", FieldType::kInt32, 0, 0},
                            {"Category", FieldType::kString, 255, 0}},
                           {{1, data::Value(), "Hardware"}, {2, 1, "Printers"}, {3, 3, "Loop"}, {4, 77, "Orphan"}}};
  data::ClientTable table("Categories");
  table.Load(categories);
  CategoryTreeView tree;
  // The extra node with key -2 is expected first at the top level and reports -2 when clicked.
  tree.SetExtraNode(-2, "Unassigned");
  tree.resize(300, 200);
  tree.show();
  tree.LoadTree(&table);
  EXPECT_EQ(tree.topLevelItemCount(), 2);
  QSignalSpy selected(&tree, &CategoryTreeView::CategorySelected);
  QTreeWidgetItem* printers = tree.topLevelItem(1)->child(0);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(printers).center());
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.front()[0].toInt(), 2);
  EXPECT_EQ(selected.front()[1].toString(), "Printers");
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(tree.topLevelItem(0)).center());
  EXPECT_EQ(selected.back()[0].toInt(), -2);

  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(printers).center());
  tree.SelectCategory(&table);
  EXPECT_EQ(CategoryTreeView::NodeText(tree.currentItem()), "Printers") << "focused again after the rebuild";
  // A null table empties the tree.
  tree.LoadTree(nullptr);
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  EXPECT_THROW(CategoryTreeView::NodeKey(nullptr), std::invalid_argument);
}

TEST(ListWidgetsInFrench, ShowTheirTextsInFrench) {
  ClientDesk desk("http://127.0.0.1:1/vex");
  // SetLanguage returns the language it applied. English is set back at the end so the tests after
  // this one read English texts.
  ASSERT_EQ(SetLanguage(desk.settings, kFrench), kFrench);
  PagingBar bar;
  lib::RefreshSubscriber subscriber("refHelpcalls");
  bar.SetSubscriber(&subscriber);
  EXPECT_EQ(bar.RightCaption(), "Aucun enregistrement");
  EXPECT_EQ(bar.LastButton()->toolTip(), QString::fromUtf8("Dernière page"));
  data::ClientTable table("Categories");
  table.Load({"Categories",
              {{"Id", FieldType::kInt32, 0, data::kFieldKey},
               {"ParentId", FieldType::kInt32, 0, 0},
               {"Category", FieldType::kString, 255, 0}},
              {{1, data::Value(), "Imprimantes"}}});
  CategoryTreeView tree;
  tree.LoadTree(&table);
  EXPECT_EQ(CategoryTreeView::NodeText(tree.topLevelItem(0)), QString::fromUtf8("Non publié"));
  FilterBuilderDialog builder(Calls().fields, FilterNode::Group(FilterJoin::kAnd));
  EXPECT_EQ(builder.windowTitle(), QString::fromUtf8("Générateur de filtre"));
  SetLanguage(desk.settings, kEnglish);
}

// The owner is a help call, so the qmHelpcalls row is dropped and only the machine row is listed.
// Each point gets a click and then a double click: the item's centre opens id 40, and the empty
// point below the item opens nothing.
TEST(ReferenceListViewTest, DoubleClickOpensTheReferencedRecord) {
  data::Dataset references{"References",
                           {{"RefId", FieldType::kInt32, 0, 0},
                            {"RefType", FieldType::kString, 30, 0},
                            {"Description", FieldType::kString, 255, 0}},
                           {{40, "qmMachines", "Front desk PC"}, {41, "qmHelpcalls", "Helpcall 41"}}};
  data::ClientTable table("References");
  table.Load(references);
  ClientDesk desk("http://127.0.0.1:9/");
  QuietPrompts prompts;
  ResultCheck check(prompts, nullptr);
  WindowOpeners windows(prompts);
  ReferenceOpeners openers(desk.access, check, prompts, windows);
  std::vector<std::int32_t> opened;
  // Only qmMachines has an opener registered, and it records the ids it is given.
  windows.Register("qmMachines", {.open = [&](std::int32_t id) { opened.push_back(id); }});

  ReferenceListView view("qmHelpcalls");
  view.SetOpeners(&openers);
  view.resize(300, 200);
  view.show();
  view.Reload(&table);
  ASSERT_EQ(view.count(), 1) << "the help call's own kind is not listed";
  for (const QPoint at : {view.visualItemRect(view.item(0)).center(), QPoint(150, 190)}) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  EXPECT_EQ(opened, std::vector<std::int32_t>{40}) << "a double click on empty space opens nothing";
  view.Reload(nullptr);
  EXPECT_EQ(view.count(), 0);
}

// An amount typed back as its box shows it, in the forms a keyboard types, is no edit: the
// keyboard's blank for the narrow one shown, the symbol left out, the grouping left out.
TEST(MoneyEditTest, AnAmountTypedBackAsShownIsNoEdit) {
  // 1300.1049 shows as "€1,300.10" in English, and in French with a narrow no-break group blank
  // and a no-break space before the symbol. Typing it back with a plain blank, with or without the
  // symbol or the grouping, is no edit, so the four decimals stay.
  const QLocale before;
  QuietPrompts prompts;
  const struct {
    QLocale::Language language;
    const char* typed;
    const char* shown;  // after Enter
  } cases[] = {{QLocale::English, "1,300.10", "\u20ac1,300.10"},
               {QLocale::French, "1 300,10 \u20ac", "1\u202f300,10\u00a0\u20ac"},
               {QLocale::French, "1 300,10", "1\u202f300,10\u00a0\u20ac"},
               {QLocale::French, "1300,1", "1\u202f300,10\u00a0\u20ac"}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.typed);
    QLocale::setDefault(QLocale(one.language));
    MoneyEdit money(prompts);
    money.SetCurrencySymbol(QString::fromUtf8("\u20ac"));
    money.SetValue(data::Value(1300.1049));
    QSignalSpy typed(&money, &MoneyEdit::ValueTyped);
    money.clear();
    TypeInto(money, QString::fromUtf8(one.typed));
    QTest::keyClick(&money, Qt::Key_Return);
    EXPECT_EQ(typed.count(), 0) << "the four decimals held stay";
    EXPECT_EQ(money.text().toStdString(), one.shown);
  }
  QLocale::setDefault(before);
}

// In French the filter row reads an amount as the boxes do: "1.300" reads two ways and is
// refused with the boxes' sentence, "1.300,50" and "1 300,50" with a no-break blank are 1300,50,
// and a filter still seeks a negative amount.
TEST(NumberTextTest, TheFrenchFilterRowReadsAmountsAsTheBoxes) {
  // Unlike the money box, which takes no sign, the filter row accepts "-1.300,50" as -1300.5.
  // "1300.5", whose "." cannot group thousands, reads as the decimal comma.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const data::FieldDef cost{"Cost", FieldType::kDouble, 0, 0};
  try {
    FilterRowCondition(cost, {}, "1.300");
    ADD_FAILURE() << "1300 or 1,3";
  } catch (const FilterInputError& refused) {
    EXPECT_STREQ(refused.what(),
                 "\"1.300\" is refused: its \".\" may group thousands or stand for the decimal sign. Write \"1300\" "
                 "or \"1,3\".");
  }
  for (const auto& [text, value] : {std::pair{"1.300,50", 1300.5}, std::pair{"1\u00a0300,50", 1300.5},
                                    std::pair{"1300.5", 1300.5}, std::pair{"-1.300,50", -1300.5}}) {
    const std::optional<FilterNode> typed = FilterRowCondition(cost, {}, QString::fromUtf8(text));
    ASSERT_TRUE(typed) << text;
    EXPECT_EQ(typed->values, std::vector<lib::Variant>{value}) << text;
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace vex::client::testing
