/*
 * Builds the shared AllTypes fixture: nine fields, one of each type, and three rows that exercise
 * the extremes of each type.
 */
#include "all_types.h"

#include <limits>

namespace vex::data::testing {

Fields AllTypesFields() {
  return {
      {"Id", FieldType::kInt32, 0, kFieldKey | kFieldRequired},
      {"Count64", FieldType::kInt64, 0, 0},
      {"Ratio", FieldType::kDouble, 0, 0},
      {"Price", FieldType::kDouble, 0, kFieldReadOnly},  // numeric(19,4) money travels as double
      {"IsActive", FieldType::kBoolean, 0, 0},          // smallint 0/1 travels as Boolean
      {"Stamp", FieldType::kDateTime, 0, 0},
      {"Name", FieldType::kString, 50, 0},
      {"Notes", FieldType::kMemo, 0, 0},
      {"Picture", FieldType::kBlob, 0, 0},
  };
}

Dataset AllTypesDataset() {
  Dataset d{"AllTypes", AllTypesFields(), {}, false};
  d.rows.push_back({std::int32_t{1}, std::int64_t{std::numeric_limits<std::int64_t>::max()}, 0.1,
                    1234.5678, true,
                    lib::EncodeDateTime({2004, 11, 26, 13, 5, 9, 123}), "Grüße, O'Neil",
                    "line one\nline two", Blob{0, 1, 2, 255}});
  // The second row holds the minimum integers and a date one day before the 1899-12-30 epoch,
  // where the fraction of the day still counts forward from midnight. Its texts and blob are
  // empty, unlike the null third row.
  d.rows.push_back({std::int32_t{std::numeric_limits<std::int32_t>::min()},
                    std::int64_t{std::numeric_limits<std::int64_t>::min()}, -2.5e300, -0.0001,
                    false, lib::EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), "", "", Blob{}});
  d.rows.push_back(Row(d.fields.size()));  // every value null
  return d;
}

}  // namespace vex::data::testing
