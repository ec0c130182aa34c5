/*
 * Tests the snapshot format byte by byte, and tests its file reading and writing. The layout tests
 * read fixed offsets in the encoding of an empty audit. Each string there is a little-endian
 * 32-bit length followed by its bytes, and each array is a presence byte followed by a 32-bit
 * count. A full audit must read back into exactly the same bytes. Table-driven rows each damage an
 * encoding in one way and name part of the error the parser must raise. A fixture gives the file
 * tests a fresh folder of their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "client/inventory/audit/snapshot_file.h"
#include "full_audit.h"
#include "platform/rpc/errors.h"

namespace vex::audit {
namespace {

using rpc::Bytes;


// Joins the parts in the order given. Brace lists such as {1} become single bytes, which is how
// the presence flags are written.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Writes the value little-endian, low byte first. 13 becomes {13, 0, 0, 0}, and -1 becomes four
// 0xFF bytes, going through uint32 so the shifts are well defined.
void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// A length-prefixed string with no terminator. "TDisk" becomes {5, 0, 0, 0} followed by the five
// letters, nine bytes in all.
Bytes StringBytes(std::string_view text) {
  Bytes bytes(4 + text.size());
  PutInt32(bytes, 0, static_cast<std::int32_t>(text.size()));
  std::copy(text.begin(), text.end(), bytes.begin() + 4);
  return bytes;
}

// Steps one byte past each match before searching again, so overlapping matches would also be
// counted.
int Occurrences(const Bytes& bytes, const Bytes& pattern) {
  int count = 0;
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) != bytes.end(); ++at)
    ++count;
  return count;
}

// Offsets in the empty audit's bytes.
constexpr std::size_t kBiosReleaseDateLength = 55;
// Points at the count itself, so the presence byte of the Disks array sits one byte earlier, at
// 75.
constexpr std::size_t kDisksCount = 76;
constexpr std::size_t kPartOfDomain = 174;
// Points at the presence byte of the Processors array, not at its count.
constexpr std::size_t kProcessors = 187;

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

// A default-constructed audit is the base that every offset above and every damaged row below
// refer to.
Bytes EmptyAuditBytes() { return SnapshotBytes(contract::TMachineAudit()); }

TEST(SnapshotBytes, EmptyAuditIs235BytesBehindTwoClassNames) {
  const Bytes bytes = EmptyAuditBytes();
  EXPECT_EQ(bytes.size(), 235u);
  // Two copies of the class name with a presence byte between them: 17 + 1 + 17 = 35 bytes before
  // the first field.
  const Bytes head = Concat({StringBytes("TMachineAudit"), {1}, StringBytes("TMachineAudit")});
  ASSERT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // An empty String is four zero bytes; an empty array is present with the count 0.
  EXPECT_EQ(Slice(bytes, kBiosReleaseDateLength, 4), Bytes(4, 0));
  // Reads from one byte before the count, so the slice covers the presence flag 1 and then a zero
  // count.
  EXPECT_EQ(Slice(bytes, kDisksCount - 1, 5), (Bytes{1, 0, 0, 0, 0}));
  // A boolean takes four bytes here, not one: false is four zeros and true is {1, 0, 0, 0}.
  EXPECT_EQ(Slice(bytes, kPartOfDomain, 4), Bytes(4, 0));
}

TEST(SnapshotBytes, ProcessorsAndBooleansTakeTheirPlaces) {
  contract::TMachineAudit audit;
  for (int i = 0; i < 3; ++i) audit.Processors->Add();
  audit.PartOfDomain = true;
  const Bytes bytes = SnapshotBytes(audit);

  // PartOfDomain follows the operating system and comes before PNPDevices and Processors.
  EXPECT_EQ(Slice(bytes, kPartOfDomain, 4), (Bytes{1, 0, 0, 0}));
  // The four bytes after the boolean are taken up by the PNPDevices array, present with a zero
  // count.
  EXPECT_EQ(Slice(bytes, kPartOfDomain + 4, 5), (Bytes{1, 0, 0, 0, 0}));
  const Bytes processor = Concat({{1}, StringBytes("TProcessor")});
  // After the count of 3, each processor starts with its own presence byte and class name.
  EXPECT_EQ(Slice(bytes, kProcessors, 5 + processor.size()), Concat({{1, 3, 0, 0, 0}, processor}));
  // Three matches means the class name is written once per item, not once per array.
  EXPECT_EQ(Occurrences(bytes, processor), 3);
}

TEST(SnapshotBytes, FullAuditRoundTrips) {
  const Bytes bytes = SnapshotBytes(*testing::FullAudit());
  const auto read = ParseSnapshot(bytes);
  // Writing the parsed audit again must give the very same bytes, so any field that is dropped,
  // reordered or narrowed shows up here.
  EXPECT_EQ(SnapshotBytes(*read), bytes);
  EXPECT_EQ(read->UserName, "EXAMPLE\\jo");
  EXPECT_EQ(read->TotalPhysicalMemory, 17179869184);
  ASSERT_EQ(read->Processors->Count(), 3);
  EXPECT_EQ(read->Processors->GetItem(2)->MaxClockSpeed, 3602);
  EXPECT_EQ(read->PNPDevices->GetItem(0)->Make, "Maker \xC3\xA9" "1");
  EXPECT_TRUE(read->Software->GetItem(0)->IsMSI);
}

// A file that must be refused, and a part of the error it gets.
struct RefusedRow {
  // Also the test's name, through the name generator at the end of the instantiation, so it must
  // be a valid identifier.
  const char* name;
  // A function rather than stored bytes, so each row builds its input only when its test runs.
  std::function<Bytes()> bytes;
  // Matched as a substring of what(), so a row may give just the distinctive part of the message.
  std::string error;
};

// Lets gtest print a failing row as its name instead of dumping its raw bytes.
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

// Overwrites four bytes of an otherwise valid empty audit, for rows that break one length or
// count.
Bytes WithInt32(std::size_t offset, std::int32_t value) {
  Bytes bytes = EmptyAuditBytes();
  PutInt32(bytes, offset, value);
  return bytes;
}

Bytes WithInnerClass(std::string_view name) {
  const Bytes audit = EmptyAuditBytes();
  // Keeps the outer class name and the presence byte, swaps the second class name, and then
  // appends the empty audit from byte 35 on, which is exactly where its fields start.
  return Concat({StringBytes("TMachineAudit"), {1}, StringBytes(name), Bytes(audit.begin() + 35, audit.end())});
}

class RefusedSnapshot : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedSnapshot, FailsWithAClearError) {
  try {
    ParseSnapshot(GetParam().bytes());
    FAIL() << "accepted";
  } catch (const rpc::StreamError& error) {
    // Only StreamError is caught, so an error of any other type fails the test instead of passing
    // it.
    EXPECT_NE(std::string(error.what()).find(GetParam().error), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedSnapshot,
    ::testing::Values(
        RefusedRow{"AbsentAudit", [] { return Concat({StringBytes("TMachineAudit"), {0}}); },
                   "The snapshot holds no machine audit"},
        RefusedRow{"UnknownFirstClass", [] { return StringBytes("TNoSuchClass"); }, "Unknown class \"TNoSuchClass\""},
        RefusedRow{"NegativeFirstNameLength", [] { return Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}; }, "Unknown class \"\""},
        RefusedRow{"FirstClassNotAnAudit", [] { return Concat({StringBytes("TDisk"), {1}, StringBytes("TDisk")}); },
                   "Unexpected class \"TDisk\""},
        RefusedRow{"WrongInnerClass", [] { return WithInnerClass("TDisk"); }, "Unexpected class \"TDisk\" in stream"},
        RefusedRow{"UnknownInnerClass", [] { return WithInnerClass("TBogus"); }, "Unknown class \"TBogus\" in stream"},
        RefusedRow{"InnerClassNameOver256Bytes", [] { return WithInnerClass(std::string(257, 'T')); },
                   "Invalid string length 257"},
        RefusedRow{"StringLongerThanTheFile", [] { return WithInt32(kBiosReleaseDateLength, 0x7FFFFFFF); },
                   "Invalid string length 2147483647"},
        RefusedRow{"ArrayCountLargerThanTheFile", [] { return WithInt32(kDisksCount, 1000000); },
                   "Invalid array count 1000000"},
        RefusedRow{"NegativeArrayCount", [] { return WithInt32(kDisksCount, -1); }, "Invalid array count -1"},
        RefusedRow{"FileEndsInsideAValue",
                   [] {
                     // Cutting at 100 bytes ends the data partway through the fields of an audit
                     // that is otherwise valid.
                     Bytes bytes = EmptyAuditBytes();
                     bytes.resize(100);
                     return bytes;
                   },
                   "Unexpected end of stream"},
        RefusedRow{"EmptyFile", [] { return Bytes(); }, "Unexpected end of stream"}),
    [](const auto& info) { return std::string(info.param.name); });

class SnapshotFile : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes running side by side do not share a
  // folder. Removing the folder first clears whatever an earlier run of the same process left
  // there.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("vex-snapshot-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(SnapshotFile, WrittenFileReadsBackAndReplacesAnEarlierOne) {
  WriteSnapshot(Path("wks.vxs"), contract::TMachineAudit());
  WriteSnapshot(Path("wks.vxs"), *testing::FullAudit());
  // Reading yields the full audit, so the second write replaced the empty one rather than adding
  // to it.
  EXPECT_EQ(SnapshotBytes(*ReadSnapshot(Path("wks.vxs"))), SnapshotBytes(*testing::FullAudit()));
  // Exactly one entry means that writing leaves no temporary or extra file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(SnapshotFile, MissingFolderAndMissingFileNameThePath) {
  const std::string nowhere = Path("missing/wks.vxs");
  try {
    WriteSnapshot(nowhere, contract::TMachineAudit());
    FAIL() << "written";
  } catch (const std::runtime_error& error) {
    // The message quotes the path and adds the system's text for a missing directory, so it is
    // compared whole.
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + nowhere + "\": No such file or directory");
  }
  EXPECT_THROW(ReadSnapshot(nowhere), std::runtime_error);
}

TEST_F(SnapshotFile, FileLargerThanTheReaderAllowsIsRefusedUnread) {
  WriteSnapshot(Path("wks.vxs"), *testing::FullAudit());
  rpc::ReaderOptions options;
  // The full audit is larger than the empty one's 235 bytes, so a limit of 100 is well below its
  // size.
  options.max_message_size = 100;
  EXPECT_THROW(ReadSnapshot(Path("wks.vxs"), options), std::runtime_error);
}

}  // namespace
}  // namespace vex::audit
