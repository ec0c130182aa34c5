// Paging keeps the lists' semantics and, with Id as the tie-breaker, never skips or repeats a
// row, whether a page is read from the front or from the end; every shape runs against
// PostgreSQL on 25 rows with many equal sort keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "query_ids.h"
#include "test_database.h"
#include "vex/data/errors.h"
#include "vex/data/paged_select.h"

namespace vex::data {
namespace {

using testing::QueryIds;
using testing::TestDatabase;

// Passed to PagedSelectSQL as the total row count. With it, a page past the end is filled back
// from the last row: page 3 of size 10 ends at min(30, 25) = 25, so it holds rows 16 to 25.
constexpr int kRows = 25;
const char* const kSelect = "SELECT Id, Name, Category FROM Items";

class PagingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Names N0, N1, N2 and categories 0 to 4 repeat, so sort keys tie often.
    database_.Run("INSERT INTO Items (Id, Name, Category) SELECT i, 'N' || (i % 3), i % 5 "
                  "FROM generate_series(1, 25) i");
  }
  std::vector<int> Page(std::int64_t page, std::int64_t size, std::string_view order) {
    return QueryIds(database_.Db(), PagedSelectSQL(kSelect, page, size, order, kRows));
  }
  TestDatabase database_;
};

struct PageCase {
  std::string name;
  std::int64_t page = 1;
  std::int64_t size = 10;
  std::string order;
  std::vector<int> ids;
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PageTest : public PagingFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, ReturnsTheRowsOfThePage) {
  EXPECT_EQ(Page(GetParam().page, GetParam().size, GetParam().order), GetParam().ids);
}

// Names are N(i % 3). Name ascending puts 3, 6, …, 24 (N0) first, so page 2 of size 4 is 15, 18,
// 21, 24. For "3 desc, Name Asc", Category 4 holds 4, 9, 14, 19 and 24; N0 sorts first (9, 24),
// then N1 from 4. With 2 × INT32_MAX the end clamps to 25 and the start to 0, so every row is
// returned.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTest,
    ::testing::Values(
        PageCase{"PastTheEndHoldsTheLastRows", 3, 10, "Id ASC", {16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        PageCase{"PageZeroHoldsNone", 0, 10, "Id ASC", {}},
        PageCase{"SizeZeroHoldsNone", 1, 0, "Id ASC", {}},
        PageCase{"EmptyOrderMeansFirstColumn", 1, 3, "  ", {1, 2, 3}},
        PageCase{"TiesBrokenById", 1, 4, "Name DESC", {2, 5, 8, 11}},
        // Without an explicit direction the page still moves forward.
        PageCase{"OrderWithoutDirection", 2, 4, "Name", {15, 18, 21, 24}},
        PageCase{"ColumnNumberAndMixedCase", 1, 3, "3 desc , Name Asc", {9, 24, 4}},
        PageCase{"DescendingId", 2, 3, "Id DESC", {22, 21, 20}},
        PageCase{"PageProductBeyond32Bits", 2, std::numeric_limits<std::int32_t>::max(), "Id ASC",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}}),
    [](const auto& info) { return info.param.name; });

class PageCoverageTest : public PagingFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(PageCoverageTest, PagesWalkTheWholeOrderWithoutSkipsOrRepeats) {
  const std::string order = GetParam();
  // The reference order appends ", Id" as the tie-breaker, which paging must reproduce.
  const std::vector<int> all = QueryIds(database_.Db(), std::string(kSelect) + " ORDER BY " + order + ", Id");
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRows));
  const int size = 4;
  // (25 + 3) / 4 = 7 pages. The last page is full: page 7 ends at 25 and starts at 21, so it holds
  // positions 22 to 25.
  for (int page = 1; page <= (kRows + size - 1) / size; ++page) {
    const int end = std::min(page * size, kRows);
    const std::vector<int> expected(all.begin() + std::max(0, end - size), all.begin() + end);
    EXPECT_EQ(Page(page, size, order), expected) << "page " << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, PageCoverageTest,
                         ::testing::Values("Name ASC", "Category DESC, Name ASC", "Name DESC , Category"),
                         [](const auto& info) {
                           std::string name;
                           // Test parameter names must be alphanumeric, so "Category DESC, Name
                           // ASC" becomes "CategoryDESCNameASC".
                           for (char c : info.param) if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// Name stands in for a field whose order Category gives: every page, read from the front or
// from the end, holds the rows of Category's order.
TEST_F(PagingFixture, AKeyedFieldIsOrderedByItsColumn) {
  // Maps the field Name to the column Category for ordering. The lower-case "name Desc" below
  // still matches it, and the pages must follow Category DESC, Id.
  const OrderKey keys[] = {{"Name", "Category"}};
  const std::vector<int> all = QueryIds(database_.Db(), std::string(kSelect) + " ORDER BY Category DESC, Id");
  const int size = 4;
  for (int page = 1; page <= (kRows + size - 1) / size; ++page) {
    const int end = std::min(page * size, kRows);
    const std::vector<int> expected(all.begin() + std::max(0, end - size), all.begin() + end);
    EXPECT_EQ(QueryIds(database_.Db(), PagedSelectSQL(kSelect, page, size, "name Desc", kRows, "*", keys)), expected)
        << "page " << page;
  }
}

TEST_F(PagingFixture, CountsAndPagesASplitStatement) {
  // The outer parentheses and the surrounding spaces are removed from the select, and a single
  // space is kept as the prefix. The prefix is then put before both the count and the paged
  // statement.
  const SplitStatement split = SplitSelect("  (SELECT * FROM Items WHERE Category = 1)  ");
  EXPECT_EQ(split.prefix, " ");
  EXPECT_EQ(split.select, "SELECT * FROM Items WHERE Category = 1");
  EXPECT_EQ(QueryIds(database_.Db(), split.prefix + " SELECT COUNT(*) FROM ( " + split.select + " ) A"),
            std::vector<int>{5});
  // Category 1 holds rows 1, 6, 11, 16 and 21. Name DESC with Id ties gives 11, 1, 16, 6, 21, so
  // page 2 of size 2 is 16, 6.
  EXPECT_EQ(QueryIds(database_.Db(), split.prefix + PagedSelectSQL(split.select, 2, 2, "Name DESC", 5)),
            (std::vector<int>{16, 6}));
}

TEST(SplitSelect, KeepsWhatPrecedesTheFirstSelect) {
  // Everything before the first "select", matched regardless of case, becomes the prefix. Text
  // with no select is returned whole as the select.
  const SplitStatement split = SplitSelect("SET LOCAL work_mem = '8MB'; select 1");
  EXPECT_EQ(split.prefix, "SET LOCAL work_mem = '8MB';  ");
  EXPECT_EQ(split.select, "select 1");
  EXPECT_EQ(SplitSelect("no statement").select, "no statement");
}

struct InvertCase {
  std::string order;
  std::string inverted;
};

// Spacing and separators are kept. In "Ascending asc" the column name is not taken for a
// direction, and a missing direction becomes an explicit DESC.
TEST(InvertOrderBy, ReversesEveryDirectionAndMakesMissingOnesExplicit) {
  for (const InvertCase& c : {InvertCase{"LastName ASC , FirstName DESC", "LastName DESC , FirstName ASC"},
                              InvertCase{"Description Desc", "Description ASC"},
                              InvertCase{"Name", "Name DESC"},
                              InvertCase{"Ascending asc,Descending", "Ascending DESC,Descending DESC"}}) {
    EXPECT_EQ(InvertOrderBy(c.order), c.inverted) << c.order;
  }
}

// An order must be a comma list of bare column names or column numbers from 1, each with at most
// one ASC or DESC; "0" and any other syntax throw.
TEST(PagedSelectSQL, RefusesOrdersThatAreNotColumnLists) {
  for (const char* order : {"Name; DROP TABLE Items", "(SELECT 1)", "Name ASC DESC", "Z.Name", "[Name]",
                            "Name,", ", Name", "0", "Name COLLATE C", "ASC", "Name NULLS FIRST", "1+1"}) {
    EXPECT_THROW(PagedSelectSQL(kSelect, 1, 10, order, kRows), FilterError) << order;
  }
}

TEST(PagedSelectSQL, RefusesNegativeAndOverflowingPages) {
  EXPECT_THROW(PagedSelectSQL(kSelect, -1, 10, "Id", kRows), FilterError);
  EXPECT_THROW(PagedSelectSQL(kSelect, 1, -10, "Id", kRows), FilterError);
  EXPECT_THROW(PagedSelectSQL(kSelect, 1, 10, "Id", -1), FilterError);
  // Page INT64_MAX times 2 overflows std::int64_t and is refused, while 2 × INT32_MAX above is
  // accepted.
  EXPECT_THROW(PagedSelectSQL(kSelect, std::numeric_limits<std::int64_t>::max(), 2, "Id", kRows), FilterError);
}

}  // namespace
}  // namespace vex::data
