#include <gtest/gtest.h>

#include "all_types.h"
#include "value_printer.h"
#include "vex/data/errors.h"
#include "vex/data/stream.h"

namespace vex::data {
namespace {

using namespace std::string_literals;

using testing::AllTypesDataset;
using testing::AllTypesFields;

Delta SampleDelta() {
  const Fields fields = AllTypesFields();
  const Row none(fields.size());
  Row changed = AllTypesDataset().rows[0];
  changed[6] = Value("renamed");
  return Delta{"AllTypes", fields,
               {Change{-2, ChangeKind::kInsert, ChangeStatus::kPending, "", none, AllTypesDataset().rows[1]},
                Change{7, ChangeKind::kUpdate, ChangeStatus::kFailed, "Insufficient access to update item",
                       AllTypesDataset().rows[0], changed},
                Change{8, ChangeKind::kDelete, ChangeStatus::kApplied, "", AllTypesDataset().rows[2], none}}};
}

TEST(DataStream, RoundTripsEveryFieldTypeAndNull) {
  DataStream stream;
  stream.Add(AllTypesDataset());
  const DataStream back = DataStream::Decode(stream.Encode());
  ASSERT_NE(back.FindDataset("AllTypes"), nullptr);
  EXPECT_EQ(*back.FindDataset("AllTypes"), AllTypesDataset());
}

TEST(DataStream, RoundTripsSchemaOnlyDatasetAndDeltaInOrder) {
  DataStream stream;
  Dataset schema{"Helpcalls", AllTypesFields(), {}, true};
  stream.Add(schema);
  stream.Add(SampleDelta());
  stream.Add(Dataset{"Empty", {}, {}, false});
  const DataStream back = DataStream::Decode(stream.Encode());
  ASSERT_EQ(back.Entries().size(), 3u);
  EXPECT_EQ(std::get<Dataset>(back.Entries()[0]), schema);
  EXPECT_EQ(std::get<Delta>(back.Entries()[1]), SampleDelta());
  EXPECT_EQ(std::get<Dataset>(back.Entries()[2]).name, "Empty");
}

TEST(DataStream, FindsEntriesWithoutRegardToCaseFirstOneWins) {
  DataStream stream;
  stream.Add(Dataset{"Machines", {}, {}, false});
  stream.Add(Dataset{"MACHINES", {}, {}, true});
  stream.Add(SampleDelta());
  EXPECT_FALSE(stream.FindDataset("machines")->schema_only);
  EXPECT_NE(stream.FindDelta("alltypes"), nullptr);
  EXPECT_EQ(stream.FindDelta("Machines"), nullptr);
  EXPECT_EQ(stream.FindDataset("Nothing"), nullptr);
}

TEST(DataStream, WriterRefusesAValueThatDoesNotFitItsField) {
  Dataset d{"D", {{"Flag", FieldType::kBoolean, 0, 0}}, {{Value("yes")}}, false};
  StreamWriter writer;
  EXPECT_THROW(writer.Add(d), DataError);
  d.rows = {{Value(true), Value(false)}};
  EXPECT_THROW(writer.Add(d), DataError);
}

TEST(DataStream, EveryTruncationIsAClearError) {
  DataStream stream;
  stream.Add(AllTypesDataset());
  stream.Add(SampleDelta());
  const std::string bytes = stream.Encode();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(DataStream::Decode(std::string_view(bytes).substr(0, size)), StreamError) << size;
  }
}

// One dataset "D" with a Boolean field "F" and one row holding true; the offsets below follow
// the layout in stream.h.
std::string SmallStream() {
  DataStream stream;
  stream.Add(Dataset{"D", {{"F", FieldType::kBoolean, 0, 0}}, {{Value(true)}}, false});
  return stream.Encode();
}

struct CorruptionCase {
  std::string name;
  std::size_t offset = 0;
  std::string bytes;  // written at offset; past the end means appended
  std::string message;
  friend void PrintTo(const CorruptionCase& c, std::ostream* os) { *os << c.name; }
};

class CorruptStreamTest : public ::testing::TestWithParam<CorruptionCase> {};

TEST_P(CorruptStreamTest, IsRefusedWithItsReason) {
  std::string bytes = SmallStream();
  ASSERT_EQ(bytes.size(), 41u);
  const CorruptionCase& c = GetParam();
  bytes.resize(std::max(bytes.size(), c.offset + c.bytes.size()));
  bytes.replace(c.offset, c.bytes.size(), c.bytes);
  try {
    DataStream::Decode(bytes);
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Corruptions, CorruptStreamTest,
    ::testing::Values(
        CorruptionCase{"Magic", 0, "X"s, "not a dataset stream"},
        CorruptionCase{"Version", 4, "\x02"s, "unsupported version 2"},
        CorruptionCase{"EntryCountOverLimit", 6, "\xff\xff\xff\xff"s, "entry count 4294967295 over the limit"},
        CorruptionCase{"EntryCountPastEnd", 6, "\x00\x10\x00\x00"s, "exceeds the bytes that remain"},
        CorruptionCase{"EntryKind", 10, "\x09"s, "unknown entry kind 9"},
        CorruptionCase{"NameLength", 11, "\xe8\x03\x00\x00"s, "dataset name 1000 runs past the end"},
        CorruptionCase{"FieldCount", 17, "\xe8\x03\x00\x00"s, "field count 1000 exceeds the bytes that remain"},
        CorruptionCase{"FieldType", 26, "\x63"s, "unknown field type 99"},
        CorruptionCase{"RowCount", 35, "\x40\x42\x0f\x00"s, "row count 1000000 exceeds the bytes that remain"},
        CorruptionCase{"UnusedNullBit", 39, "\x02"s, "unused null bits set"},
        CorruptionCase{"BooleanByte", 40, "\x07"s, "Boolean value 7"},
        CorruptionCase{"TrailingBytes", 41, "\x00"s, "1 bytes after the last entry"}),
    [](const auto& info) { return info.param.name; });

TEST(DataStream, ReaderLimitsComeFromItsOptions) {
  DataStream stream;
  stream.Add(AllTypesDataset());
  StreamLimits limits;
  limits.max_rows = 2;
  EXPECT_THROW(DataStream::Decode(stream.Encode(), limits), StreamError);
  limits = StreamLimits{};
  limits.max_value_bytes = 10;
  EXPECT_THROW(DataStream::Decode(stream.Encode(), limits), StreamError);
}

}  // namespace
}  // namespace vex::data
