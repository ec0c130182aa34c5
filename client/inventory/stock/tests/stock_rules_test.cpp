// The checks of the four stock dialogs and the 32-bit counts, each a row of cases.
#include "client/inventory/stock/stock_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vex::client {
namespace {

// One refusal check, with its inputs and the text expected back.
struct RefusalCase {
  const char* name;
  // Every check takes the amount and a second count. The restock rule takes only the amount, so
  // the Restock function adapts it.
  const char* (*check)(std::int64_t amount, std::int64_t most);
  std::int64_t amount;
  std::int64_t most;    // what is available, or on loan
  const char* refusal;  // none: accepted
};

// The second argument is ignored, so RestockRefusal fits the two-argument check pointer.
const char* Restock(std::int64_t amount, std::int64_t) { return RestockRefusal(amount); }

class StockRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StockRefusals, AcceptOrSayWhy) {
  const RefusalCase& c = GetParam();
  const char* said = c.check(c.amount, c.most);
  // An accepted amount must give exactly null. A refusal is compared by its characters, since the
  // same text may sit at another address.
  if (c.refusal == nullptr)
    EXPECT_EQ(said, nullptr);
  else
    EXPECT_STREQ(said, c.refusal);
}

// Each case runs as its own test, named by its name field, so a failure names the rule and the
// input. The cases sit on the edges: an amount equal to what is available or on loan is accepted,
// while one more, or a negative one, is refused.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, StockRefusals,
    ::testing::Values(
        RefusalCase{"RestockZero", Restock, 0, 0, nullptr},
        RefusalCase{"RestockNegative", Restock, -1, 0, "You cannot enter a negative amount to restock"},
        RefusalCase{"WriteOffAllAvailable", WriteOffRefusal, 6, 6, nullptr},
        RefusalCase{"WriteOffMoreThanAvailable", WriteOffRefusal, 7, 6,
                    "You cannot write off more miscellany than you have"},
        RefusalCase{"WriteOffNegative", WriteOffRefusal, -3, 6, "You cannot write off a negative amount"},
        RefusalCase{"LoanAllAvailable", LoanRefusal, 6, 6, nullptr},
        RefusalCase{"LoanNone", LoanRefusal, 0, 6, "You must loan at least one item"},
        RefusalCase{"LoanWithNoneAvailable", LoanRefusal, 1, 0, "You cannot loan more miscellany than you have"},
        RefusalCase{"ReturnAll", ReturnRefusal, 4, 4, nullptr}, RefusalCase{"ReturnNone", ReturnRefusal, 0, 4, nullptr},
        RefusalCase{"ReturnNegative", ReturnRefusal, -1, 4, "You cannot return a negative amount"},
        RefusalCase{"ReturnMoreThanUsed", ReturnRefusal, 5, 4, "You cannot return more than are being used"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(StockCounts, StayWithin32Bits) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  // Both ends of the range are tested: reaching the maximum exactly passes, and going one past it
  // in either direction throws.
  EXPECT_EQ(CheckedSum(kMost - 1, 1), kMost);
  EXPECT_EQ(CheckedSum(10, -10), 0);
  EXPECT_THROW(CheckedSum(kMost, 1), std::overflow_error);
  EXPECT_THROW(CheckedSum(std::numeric_limits<std::int32_t>::min(), -1), std::overflow_error);
}

}  // namespace
}  // namespace vex::client
