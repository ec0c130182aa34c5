// Every struct and array travels through the binary serializer and comes back the same, with
// nested arrays, absent objects and derived classes where a base is declared; and the bytes
// of an audit are those the snapshot file fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

#include "platform/rpc/array.h"
#include "platform/rpc/binary_reader.h"
#include "platform/rpc/binary_writer.h"
#include "platform/rpc/errors.h"
#include "vexlib/testing/samples.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

rpc::Bytes Encode(const rpc::ComplexType& value) {
  if (const auto* array = dynamic_cast<const rpc::ArrayBase*>(&value)) return testing::Encode(array);
  return testing::Encode(&static_cast<const rpc::StructBase&>(value));
}

std::unique_ptr<rpc::ComplexType> Decode(const rpc::Bytes& bytes, const rpc::TypeInfo& type) {
  rpc::BinaryReader reader(bytes, Registry(), {});
  std::unique_ptr<rpc::ComplexType> value;
  if (dynamic_cast<const rpc::ArrayBase*>(type.create().get()))
    value = reader.ReadArray("value", type);
  else
    value = reader.ReadStruct("value", type);
  EXPECT_EQ(reader.Remaining(), 0u);
  return value;
}

}  // namespace
}  // namespace vex::contract

namespace vex::rpc {
void PrintTo(const TypeInfo* type, std::ostream* os) { *os << type->name; }
}  // namespace vex::rpc

namespace vex::contract {
namespace {

// A field appended to a struct after its first callers travels after the others: the bytes of
// a caller written before it end where the field would begin, and read it as absent; an empty
// one is sent, and stays empty rather than absent.
TEST(AppendedField, IsAbsentWhereTheBytesEndBeforeIt) {
  TSystemSettings settings;
  settings.SMTPServer = "mail.example.org";
  const rpc::Bytes older = testing::Encode(&settings);
  for (const std::optional<std::string>& sent : {std::optional<std::string>(), std::optional<std::string>(""),
                                                 std::optional<std::string>("first day")}) {
    settings.InitialPassword = sent;
    const rpc::Bytes bytes = testing::Encode(&settings);
    EXPECT_TRUE(std::equal(older.begin(), older.end(), bytes.begin())) << "the older caller's bytes come first";
    const auto read = Decode(bytes, TSystemSettings::kType);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<const TSystemSettings&>(*read).InitialPassword, sent);
    EXPECT_EQ(static_cast<const TSystemSettings&>(*read).SMTPServer, "mail.example.org");
  }
}

class AllTypes : public ::testing::TestWithParam<const rpc::TypeInfo*> {};

TEST_P(AllTypes, SampleRoundTripsThroughTheSerializer) {
  const auto sample = testing::MakeSample(*GetParam(), 7);
  const rpc::Bytes bytes = Encode(*sample);
  const auto read = Decode(bytes, *GetParam());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(&read->Type(), GetParam());
  EXPECT_EQ(Encode(*read), bytes);
}

TEST_P(AllTypes, CloneIsAnEqualObjectOfTheSameClass) {
  const auto sample = testing::MakeSample(*GetParam(), 3);
  const auto copy = sample->Clone();
  EXPECT_EQ(&copy->Type(), GetParam());
  EXPECT_EQ(Encode(*copy), Encode(*sample));
}

TEST_P(AllTypes, NewObjectRoundTrips) {
  const auto empty = GetParam()->create();
  const rpc::Bytes bytes = Encode(*empty);
  EXPECT_EQ(Encode(*Decode(bytes, *GetParam())), bytes);
}

INSTANTIATE_TEST_SUITE_P(All, AllTypes, ::testing::ValuesIn(Registry().Types()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(AllTypesSample, ArraysHoldDerivedAndAbsentElements) {
  const auto events = testing::MakeSampleOf<TMonitorEvents>(1);
  ASSERT_EQ(events->Count(), 7);
  EXPECT_EQ(events->GetItem(1), nullptr);
  const auto read = Decode(Encode(*events), TMonitorEvents::kType);
  const auto& copy = static_cast<const TMonitorEvents&>(*read);
  EXPECT_EQ(copy.GetItem(1), nullptr);
  std::vector<std::string_view> classes;
  for (std::int32_t i = 0; i < copy.Count(); ++i)
    if (copy.GetItem(i) != nullptr) classes.push_back(copy.GetItem(i)->Type().name);
  EXPECT_EQ(classes, (std::vector<std::string_view>{"TMonitorEvent", "TMonitorEventError", "TMonitorEventServerUavailable",
                                                    "TMonitorAuditEvent", "TMonitorAuditWMIError", "TMonitorAuditError"}));
}

// The snapshot file: the class name as a String, then the audit as an object.
rpc::Bytes Snapshot(const TMachineAudit& audit) {
  rpc::Bytes out;
  rpc::BinaryWriter writer(out);
  writer.WriteString("ClassName", TMachineAudit::kType.name);
  writer.WriteStruct("Audit", &audit);
  return out;
}

std::string Hex(const rpc::Bytes& bytes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out << std::hex << std::setw(2) << std::setfill('0') << int{bytes[i]} << ((i + 1) % 32 == 0 ? "\n" : " ");
  return out.str();
}

// Golden files hold hex bytes; VEX_UPDATE_GOLDEN=1 rewrites them from the current output.
std::string Golden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(VEX_CONTRACT_TEST_DATA) + "/" + name;
  if (std::getenv("VEX_UPDATE_GOLDEN") != nullptr) std::ofstream(path) << actual;
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(SnapshotBytes, EmptyAuditMatchesTheFixedLayout) {
  const TMachineAudit audit;
  const rpc::Bytes bytes = Snapshot(audit);
  ASSERT_EQ(bytes.size(), 235u);
  const rpc::Bytes start = {0x0D, 0, 0, 0, 'T', 'M', 'a', 'c', 'h', 'i', 'n', 'e', 'A', 'u', 'd', 'i', 't',
                            0x01, 0x0D, 0, 0, 0, 'T', 'M', 'a', 'c', 'h', 'i', 'n', 'e', 'A', 'u', 'd', 'i', 't'};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  EXPECT_EQ(Hex(bytes), Golden("empty_machine_audit.hex", Hex(bytes)));
}

TEST(SnapshotBytes, SampleAuditMatchesItsGoldenFile) {
  const auto audit = testing::MakeSampleOf<TMachineAudit>(1, 1);
  const std::string hex = Hex(Snapshot(*audit));
  EXPECT_EQ(hex, Golden("sample_machine_audit.hex", hex));
}

TEST(SnapshotBytes, AuditMethodTravelsAsFourByteOrdinal) {
  TMachineAudit audit;
  audit.AuditMethod = TAuditMethod::tamSnapshot;
  const rpc::Bytes bytes = testing::Encode(&audit);
  // presence byte, class name, AlertLevel, AlertStatus, then AuditMethod
  const std::size_t at = 1 + 4 + 13 + 4 + 4;
  EXPECT_EQ(rpc::Bytes(bytes.begin() + at, bytes.begin() + at + 4), (rpc::Bytes{3, 0, 0, 0}));
}

TEST(SnapshotBytes, OrdinalOutsideTheEnumIsRefusedNotTruncated) {
  TMachineAudit audit;
  rpc::Bytes bytes = testing::Encode(&audit);
  bytes[1 + 4 + 13 + 4 + 4 + 1] = 1;  // AuditMethod 256: its low byte alone would read as tamManual
  try {
    Decode(bytes, TMachineAudit::kType);
    FAIL() << "no error";
  } catch (const rpc::StreamError& e) {
    EXPECT_STREQ(e.what(), "Invalid ordinal 256 for TAuditMethod");
  }
}

}  // namespace
}  // namespace vex::contract
