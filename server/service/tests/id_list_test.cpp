/*
 * Tests ParseIdList, which turns comma-separated text into int32 ids. It accepts empty or blank
 * text as no ids and throws data::DataError for anything that is not a plain integer. IdArray
 * writes ids back as a brace-delimited array literal.
 */
#include "server/service/core/id_list.h"

#include <gtest/gtest.h>

#include "vex/data/errors.h"

namespace vex::service {
namespace {

struct IdListCase {
  std::string name;
  std::string text;
  std::vector<std::int32_t> ids;
  // When true, the case expects DataError and its ids are not checked.
  bool refused = false;
};

class IdList : public ::testing::TestWithParam<IdListCase> {};

TEST_P(IdList, ParsesStrictlyAsIntegers) {
  const IdListCase& c = GetParam();
  if (c.refused) {
    EXPECT_THROW(ParseIdList(c.text), data::DataError);
  } else {
    EXPECT_EQ(ParseIdList(c.text), c.ids);
  }
}

// "3, 5,7" shows that a blank after a comma is allowed, and 2147483648 is one past the int32
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdList,
    ::testing::Values(IdListCase{"Empty", "", {}}, IdListCase{"Blank", "  ", {}},
                      IdListCase{"CommaAndBlankOrCommaAlone", "3, 5,7", {3, 5, 7}},
                      IdListCase{"Negative", "-1", {-1}},
                      IdListCase{"SqlAfterANumber", "3; DROP TABLE qmUsers", {}, true},
                      IdListCase{"Quoted", "'3'", {}, true},
                      IdListCase{"Fraction", "3.5", {}, true},
                      IdListCase{"BeyondThirtyTwoBits", "2147483648", {}, true}),
    [](const auto& info) { return info.param.name; });

TEST(IdArray, WritesAnArrayLiteral) {
  EXPECT_EQ(IdArray({}), "{}");
  // Elements are joined by commas without spaces, and negatives keep their sign.
  EXPECT_EQ(IdArray({3, -5}), "{3,-5}");
}

}  // namespace
}  // namespace vex::service
