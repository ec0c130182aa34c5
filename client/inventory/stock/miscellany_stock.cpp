/*
 * Applies the stock changes of a miscellany item to the window's item row and loans model, and
 * keeps the count of loaned units in in_use_. The total sits in the item's "Total" field, and each
 * loan row holds its units in "UsageCount". Every change first works out all its new counts with
 * CheckedSum, then writes the tables, and stores in_use_ last, so a refused sum leaves everything
 * as it was.
 */
#include "client/inventory/stock/miscellany_stock.h"

#include <algorithm>
#include <functional>

#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/stock/stock_rules.h"
#include "client/shell/lists/wall_clock.h"
#include "vex/lib/temp_id.h"

namespace vex::client {

namespace {

// Null counts read as 0, so an unset field does not break the sums.
std::int32_t CountOf(const data::Value& value) { return value.IsNull() ? 0 : value.AsInt32(); }

}  // namespace

std::int32_t MiscellanyStock::Total() const {
  return item_.Table().RowCount() > 0 ? CountOf(item_.Get("Total")) : 0;  // 0 until the item is read
}

void MiscellanyStock::SetTotal(std::int32_t total) { item_.Set("Total", data::Value(total)); }

std::int32_t MiscellanyStock::LoanUnits(int loan_row) const { return CountOf(loans_.Value(loan_row, "UsageCount")); }

void MiscellanyStock::Restock(std::int32_t units) { SetTotal(CheckedSum(Total(), units)); }

// The value is widened to 64 bits before it is negated, so -units cannot overflow even for the
// lowest int32.
void MiscellanyStock::WriteOffStock(std::int32_t units) { SetTotal(CheckedSum(Total(), -std::int64_t{units})); }

void MiscellanyStock::Lend(const LoanDetails& loan) {
  const std::int32_t in_use = CheckedSum(in_use_, loan.units);
  const data::Value due = loan.due ? FromQVariant(WallClock(*loan.due), data::FieldType::kDateTime) : data::Value();
  loans_.Append(NewModelRow(loans_, {{"Id", lib::NewTempId()},
                                     {"MiscellanyId", item_.ItemId()},
                                     {"LoanedTo", loan.loaned_to.toStdString()},
                                     {"UsageCount", loan.units},
                                     {"DateDue", due}}));
  loans_.Post();
  in_use_ = in_use;
}

void MiscellanyStock::Return(int loan_row, std::int32_t units) {
  const std::int32_t on_loan = LoanUnits(loan_row);
  const std::int32_t in_use = CheckedSum(in_use_, -std::int64_t{units});
  // Returning every unit drops the row; otherwise the remainder stays. For example, with 5 on loan
  // and 2 back, UsageCount becomes 3 and in_use_ drops by 2. Total does not change in either case.
  if (units == on_loan)
    loans_.DeleteRow(loan_row);
  else
    SetAndPost(loans_, loan_row, "UsageCount", CheckedSum(on_loan, -std::int64_t{units}));
  in_use_ = in_use;
}

void MiscellanyStock::WriteOffLoans(std::vector<int> loan_rows) {
  std::int64_t units = 0;
  // Summed in 64 bits, so many large loans cannot overflow before the checked subtractions.
  for (int row : loan_rows) units += LoanUnits(row);
  const std::int32_t in_use = CheckedSum(in_use_, -units);
  const std::int32_t total = CheckedSum(Total(), -units);
  // From the last row to the first, so that a deletion leaves the rows still to go where they were.
  std::sort(loan_rows.begin(), loan_rows.end(), std::greater<>());
  for (int row : loan_rows) loans_.DeleteRow(row);
  SetTotal(total);
  in_use_ = in_use;
}

}  // namespace vex::client
