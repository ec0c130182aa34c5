/*
 * Tests the dataset stream codec. Datasets and deltas written by DataStream or StreamWriter must
 * decode back equal, and lookups must ignore case. The reader must refuse malformed input with a
 * StreamError that names the reason. Corruptions patch single bytes of a 41-byte stream. RawStream
 * writes entries by hand, and an AllocationMeter checks that hostile counts are refused before
 * memory is reserved. Each bound in StreamLimits and the deltas_only mode is tried on both sides.
 */
#include <gtest/gtest.h>

#include "all_types.h"
#include "allocation_meter.h"
#include "value_printer.h"
#include "vex/data/errors.h"
#include "vex/data/stream.h"

namespace vex::data {
namespace {

using namespace std::string_literals;

using testing::AllocationMeter;
using testing::AllTypesDataset;
using testing::AllTypesFields;

// One change of each kind and status. The insert has a negative id and an all-null old row. The
// update renames row 0 through field 6, which is Name, and carries a refusal message. The delete
// has an all-null new row.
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

// A schema-only dataset with no rows, a delta and a dataset without fields must come back as three
// entries, in the order they were added.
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

// "machines" finds the first "Machines", whose schema_only is false, not the later "MACHINES".
// FindDelta sees only deltas, so a dataset's name gives null.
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

// A text in a Boolean field, then a row of two values for one field, are each refused when
// written.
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
  // Every prefix, from empty to one byte short, must raise StreamError rather than read past the
  // end.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(DataStream::Decode(std::string_view(bytes).substr(0, size)), StreamError) << size;
  }
}

// One dataset "D" with a Boolean field "F" and one row holding true; the offsets below follow
// the layout in stream.h.
std::string SmallStream() {
  DataStream stream;
  // As RawStream writes it: magic at 0, version at 4, entry count at 6, kind at 10, name length at
  // 11 and "D" at 15, one byte at 16, and field count at 17. The 14-byte field starts at 21, with
  // its type at 26. Then come the row count at 35, the null bitmap at 39 and the Boolean at 40.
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
  // Grows the stream with zero bytes when the patch reaches past its end, so TrailingBytes at
  // offset 41 appends one byte after the last entry.
  bytes.resize(std::max(bytes.size(), c.offset + c.bytes.size()));
  bytes.replace(c.offset, c.bytes.size(), c.bytes);
  try {
    DataStream::Decode(bytes);
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// UnusedNullBit sets bit 1 of a bitmap whose single field uses only bit 0. BooleanByte puts 7
// where only 0 or 1 fits.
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

// AllTypesDataset has three rows, so max_rows 2 fails. Texts such as "line one\nline two" pass 10
// bytes, so max_value_bytes 10 fails. The limits are reset in between so that each bound is tried
// alone.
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

// Stream bytes written by hand, for entries that no writer produces.
class RawStream {
 public:
  // The s suffix keeps the embedded zero byte, at which a plain literal would end. The six bytes
  // are SmallStream's magic, version and zero byte, and the entry count follows them.
  explicit RawStream(std::uint32_t entries) : bytes_("VXDS\x01\x00"s) { U32(entries); }
  RawStream& U8(std::uint8_t v) {
    bytes_.push_back(static_cast<char>(v));
    return *this;
  }
  RawStream& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  RawStream& Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
    return *this;
  }
  // `count` int32 fields named "F".
  RawStream& Fields(std::uint32_t count) {
    U32(count);
    // Each field is its name, type byte 1 and two zero words, 14 bytes, the same shape as
    // SmallStream's field.
    for (std::uint32_t i = 0; i < count; ++i) Text("F").U8(1).U32(0).U32(0);
    return *this;
  }
  // `count` changes of `fields` fields, every value null.
  RawStream& NullChanges(std::uint32_t count, std::uint32_t fields) {
    U32(count);
    const std::string bitmap = AllNull(fields);
    for (std::uint32_t i = 0; i < count; ++i) {
      // Each change is its id i, two zero bytes for kind and status, an empty message, then the
      // old row and the new row, each written as the all-null bitmap alone.
      U32(i).U8(0).U8(0).Text("");
      bytes_ += bitmap + bitmap;
    }
    return *this;
  }
  std::string Bytes() const { return bytes_; }

 private:
  // One bit per field, rounded up to whole bytes, with the bits past the last field clear. For
  // example, 10 fields give two bytes: 0xff, then (1 << 2) - 1 = 3. Zero fields give an empty
  // bitmap.
  static std::string AllNull(std::uint32_t fields) {
    std::string bitmap((fields + 7) / 8, '\xff');
    if (fields % 8 != 0) bitmap.back() = static_cast<char>((1 << (fields % 8)) - 1);
    return bitmap;
  }
  std::string bytes_;
};

struct HostileCase {
  std::string name;
  std::string bytes;
  std::string message;
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileStreamTest : public ::testing::TestWithParam<HostileCase> {};

// Accepting any of these would take tens or hundreds of megabytes; refusing them takes next to
// nothing, because the reader counts before it reserves.
TEST_P(HostileStreamTest, IsRefusedBeforeItsMemoryIsTaken) {
  AllocationMeter meter;
  try {
    DataStream::Decode(GetParam().bytes);
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  EXPECT_LT(meter.TotalBytes(), 1u << 20);
}

// The wide delta holds 200 changes × 4096 fields × 2 rows = 1,638,400 values, against the limit of
// 1,048,576. Its stream is still only about 200 KiB of bitmaps.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStreamTest,
    ::testing::Values(
        HostileCase{"DatasetWithoutFieldsAndTenMillionRows",
                    RawStream(1).U8(1).Text("").U8(0).Fields(0).U32(10'000'000).Bytes(),
                    "row count 10000000 for a dataset without fields"},
        HostileCase{"DeltaWithoutFieldsAndChanges", RawStream(1).U8(2).Text("D").Fields(0).NullChanges(3, 0).Bytes(),
                    "change count 3 for a delta without fields"},
        HostileCase{"WideAllNullDelta", RawStream(1).U8(2).Text("D").Fields(4096).NullChanges(200, 4096).Bytes(),
                    "change count 200 of 4096 fields over the limit of 1048576 values in the stream"}),
    [](const auto& info) { return info.param.name; });

TEST(DataStream, ValuesAreCountedOverTheWholeStream) {
  // Each delta holds 3 changes of 2 fields: 12 values with the old and the new rows.
  const std::string bytes = RawStream(2).U8(2).Text("A").Fields(2).NullChanges(3, 2)
                                .U8(2).Text("B").Fields(2).NullChanges(3, 2).Bytes();
  // Two deltas of 12 values make 24 in all, so a limit of 24 passes. A limit of 23 fails on the
  // second delta, whose changes take the running count from 12 to 24.
  EXPECT_NO_THROW(DataStream::Decode(bytes, StreamLimits{.max_values = 24}));
  try {
    DataStream::Decode(bytes, StreamLimits{.max_values = 23});
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find("change count 3 of 2 fields over the limit of 23 values"), std::string::npos)
        << e.what();
  }
}

TEST(DataStream, DecodedMemoryIsBoundedByTheOptions) {
  DataStream stream;
  stream.Add(AllTypesDataset());
  stream.Add(SampleDelta());
  const std::string bytes = stream.Encode();
  const std::uint64_t needed = DataStream::Decode(bytes).DecodedBytes();
  EXPECT_GT(needed, bytes.size());  // values, rows and texts, not only the bytes of the stream
  // The limit is inclusive: exactly the decoded size passes, and one byte less fails.
  EXPECT_NO_THROW(DataStream::Decode(bytes, StreamLimits{.max_decoded_bytes = needed}));
  try {
    DataStream::Decode(bytes, StreamLimits{.max_decoded_bytes = needed - 1});
    FAIL() << "no error";
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find("takes more memory than the limit of"), std::string::npos) << e.what();
  }
}

TEST(DataStream, DeltasOnlyPassesDatasetsOverWithoutHoldingThem) {
  Dataset big{"Big", {{"Name", FieldType::kString, 40, 0}}, {}, false};
  for (int i = 0; i < 20'000; ++i) big.rows.push_back({Value("row " + std::to_string(i))});
  DataStream stream;
  stream.Add(big);
  stream.Add(SampleDelta());
  const std::string bytes = stream.Encode();

  // Under 64 KiB may be requested while 20,000 rows of text are skipped, so the skipped dataset is
  // never held in memory.
  AllocationMeter meter;
  const DataStream back = DataStream::Decode(bytes, StreamLimits{.deltas_only = true});
  EXPECT_LT(meter.TotalBytes(), 64u << 10);
  EXPECT_EQ(back.FindDataset("Big"), nullptr);
  ASSERT_NE(back.FindDelta("AllTypes"), nullptr);
  EXPECT_EQ(*back.FindDelta("AllTypes"), SampleDelta());

  // A malformed dataset is still refused.
  EXPECT_THROW(DataStream::Decode(std::string_view(bytes).substr(0, bytes.size() / 2), StreamLimits{.deltas_only = true}),
               StreamError);
}

TEST(DataStream, WriterRefusesRowsWithoutFields) {
  StreamWriter writer;
  EXPECT_THROW(writer.Add(Dataset{"D", {}, {Row{}}, false}), DataError);
  EXPECT_THROW(writer.Add(Delta{"D", {}, {Change{}}}), DataError);
  writer.Add(Dataset{"D", {}, {}, false});
  // The two refused adds leave nothing behind, so only the dataset with neither fields nor rows
  // reaches the stream.
  EXPECT_EQ(DataStream::Decode(std::move(writer).Finish()).Entries().size(), 1u);
}

}  // namespace
}  // namespace vex::data
