// Field lists read as their text says, and a token that does not read names itself.
#include <gtest/gtest.h>

#include "server/service/schema/field_list.h"
#include "vex/data/schema.h"

namespace vex::service {
namespace {

using data::FieldDef;
using data::FieldType;

TEST(FieldListTest, ReadsNamesTypesSizesAndFlagsInOrder) {
  // A token reads as name, a colon, a type letter with an optional size, and an optional flag
  // group after a second colon. Here k and r give key and required, and o gives read-only; i2 is
  // kInt32 sized 2, and s80 is a string sized 80.
  const data::Fields fields = ParseFieldList("Id:i:kr Count:i2 Size:l Rate:d On:b When:t Name:s80:o Notes:m Picture:x");
  const data::Fields expected = {
      {"Id", FieldType::kInt32, 0, data::kFieldKey | data::kFieldRequired},
      {"Count", FieldType::kInt32, 2},
      {"Size", FieldType::kInt64},
      {"Rate", FieldType::kDouble},
      {"On", FieldType::kBoolean},
      {"When", FieldType::kDateTime},
      {"Name", FieldType::kString, 80, data::kFieldReadOnly},
      {"Notes", FieldType::kMemo},
      {"Picture", FieldType::kBlob},
  };
  EXPECT_EQ(fields, expected);
}

class FieldListErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FieldListErrorTest, NamesTheTokenThatDoesNotRead) {
  try {
    // A valid token precedes each bad one, so the error must name the failing token and not the
    // first.
    ParseFieldList(std::string("Id:i ") + GetParam());
    FAIL() << "read " << GetParam();
  } catch (const data::SchemaError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("Cannot read the field \"") + GetParam() + "\"");
  }
}

// Each fails: no type, an unknown letter, a string with no or zero size, text after a size, two
// letters, i4 though i2 reads, an unknown flag, and a third colon.
INSTANTIATE_TEST_SUITE_P(Tokens, FieldListErrorTest,
                         ::testing::Values("Name", "Name:q", "Name:s", "Name:s0", "Name:s12x", "Name:ii", "Name:i4",
                                           "Name:i:z", "Name:i:k:r"));

TEST(OrderKeysTest, ReadsEachFieldWithItsColumnAndNamesATokenThatDoesNotRead) {
  // Two blanks between tokens still give exactly two keys.
  const std::vector<data::OrderKey> keys = ParseOrderKeys("DateSent=SentOrder  Name=SortName");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].field + "/" + keys[1].column, "Name/SortName");
  // Rejected: no '=', an empty side, two '=', a dotted column, and a numeric column.
  for (const char* token : {"DateSent", "=SentOrder", "DateSent=", "A=B=C", "A=m.DateSent", "A=1"}) {
    try {
      ParseOrderKeys(std::string("Name=SortName ") + token);
      // ADD_FAILURE lets the loop go on to the remaining tokens, where FAIL would return.
      ADD_FAILURE() << "read " << token;
    } catch (const data::SchemaError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Cannot read the order key \"") + token + "\"");
    }
  }
}

}  // namespace
}  // namespace vex::service
