// The four small dialogs of a miscellany item's stock changes, each answering on OK only and
// refusing, with a message, an amount its check does not accept: the units to restock, to write
// off, to lend (with the borrower and the due date) and to take back from a loan.
#pragma once

#include <optional>

#include "client/inventory/stock/miscellany_stock.h"
#include "client/shell/lists/desk.h"

namespace vex::client {

std::optional<std::int32_t> AskRestock(Desk& desk, std::int32_t total, std::int32_t in_use);
// Kept for the run once made, so it offers the amount written off last.
std::optional<std::int32_t> AskWriteOff(Desk& desk, std::int64_t available);
std::optional<LoanDetails> AskLoan(Desk& desk, std::int32_t total, std::int32_t in_use);
std::optional<std::int32_t> AskReturn(Desk& desk, std::int32_t units_on_loan, const QString& loaned_to);

}  // namespace vex::client
