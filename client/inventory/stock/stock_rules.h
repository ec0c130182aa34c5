// The rules of a miscellany item's stock: 32-bit counts as the catalog stores them, and the
// checks of the restock, write-off, loan and return dialogs.
#pragma once

#include <cstdint>

namespace vex::client {

// a + b as a 32-bit count; raises std::overflow_error (a sentence for the user) when the result
// leaves the range.
std::int32_t CheckedSum(std::int64_t a, std::int64_t b);

// Why the dialog refuses the amount, as a source text of the "Stock" context; null when it
// accepts it.
const char* RestockRefusal(std::int64_t amount);
const char* WriteOffRefusal(std::int64_t amount, std::int64_t available);
const char* LoanRefusal(std::int64_t amount, std::int64_t available);
const char* ReturnRefusal(std::int64_t amount, std::int64_t in_use);

}  // namespace vex::client
