// One page of a SELECT in a client's order. The page keeps the lists' semantics (the first
// page_number * page_size rows in order, then the last page_size of those, so a page past the
// end holds the last rows), with "Id" added to the order as a tie-breaker so that rows with
// equal sort keys are neither skipped nor repeated between pages.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vex::data {

// A list of items separated by commas, each a plain identifier or a 1-based column number,
// optionally followed by ASC or DESC in any case. Raises FilterError for anything else.
void ValidateOrderBy(std::string_view order_by);

// Raises FilterError for an item naming a field that `known` refuses (column numbers pass): a
// list is ordered only by the fields it shows.
void CheckOrderFields(std::string_view order_by, const std::function<bool(std::string_view)>& known);

// Every item with its direction reversed; an item without one counts as ASC and gets DESC.
// Other characters stay as they are ("LastName ASC , FirstName DESC" gives
// "LastName DESC , FirstName ASC").
std::string InvertOrderBy(std::string_view order_by);

struct SplitStatement {
  std::string prefix;  // the text before the first SELECT, and a blank
  std::string select;  // from the first SELECT to the end
};
SplitStatement SplitSelect(std::string_view sql);

// A field that is ordered by another column of the statement, which puts the rows in the same
// order (ties and nulls included) but which an index can give: a date shown shifted by the same
// interval in every row is ordered by the stored date.
struct OrderKey {
  std::string field;
  std::string column;
};

// `sql` must be usable as a derived table (no ORDER BY of its own) and have an Id column;
// `total_rows` is its row count, which the caller has counted for the answer anyway: a page in
// the second half is read in the inverted order from the end. An empty order means "1 ASC".
// The page's rows carry `columns`, a select list over the rows of `sql` as A ("*": all of them);
// a column number in the order counts in it. An order item naming a field of `keys` orders by
// its column instead, which `columns` must carry. Raises FilterError for a bad order, negative
// numbers or a page product beyond 64 bits.
std::string PagedSelectSQL(std::string_view sql, std::int64_t page_number, std::int64_t page_size,
                           std::string_view order_by, std::int64_t total_rows, std::string_view columns = "*",
                           std::span<const OrderKey> keys = {});

}  // namespace vex::data
