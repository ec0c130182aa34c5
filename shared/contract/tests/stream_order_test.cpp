// The generated classes write their fields in the stream order the contract states: the order the
// service definition gives, and after it the fields appended since.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rpc/value_writer.h"
#include "vexlib/testing/samples.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

// Records the names of the fields written at the top level of one struct.
class FieldNameRecorder final : public rpc::ValueWriter {
 public:
  std::vector<std::string> names;
  void WriteInteger(std::string_view n, std::int32_t) override { names.emplace_back(n); }
  void WriteInt64(std::string_view n, std::int64_t) override { names.emplace_back(n); }
  void WriteBoolean(std::string_view n, bool) override { names.emplace_back(n); }
  void WriteDateTime(std::string_view n, double) override { names.emplace_back(n); }
  void WriteString(std::string_view n, std::string_view) override { names.emplace_back(n); }
  void WriteEnum(std::string_view n, std::uint8_t, const rpc::EnumInfo&) override { names.emplace_back(n); }
  void WriteBinary(std::string_view n, const rpc::Binary*) override { names.emplace_back(n); }
  void WriteStruct(std::string_view n, const rpc::StructBase*) override { names.emplace_back(n); }
  void WriteArray(std::string_view n, const rpc::ArrayBase*) override { names.emplace_back(n); }
};

struct StatedOrder {
  std::string type;
  std::vector<std::string> fields;
};

void PrintTo(const StatedOrder& order, std::ostream* os) { *os << order.type; }

// Lines "TName: Field1 Field2 ...".
std::vector<StatedOrder> ReadStatedOrders() {
  std::ifstream file(VEX_CONTRACT_TEST_DATA "/stream-order.txt");
  std::vector<StatedOrder> orders;
  for (std::string line; std::getline(file, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    StatedOrder order{line.substr(0, colon), {}};
    std::istringstream fields(line.substr(colon + 1));
    for (std::string field; fields >> field;) order.fields.push_back(field);
    orders.push_back(order);
  }
  return orders;
}

class StreamOrder : public ::testing::TestWithParam<StatedOrder> {};

TEST_P(StreamOrder, FieldsAreWrittenInTheStatedOrder) {
  const rpc::TypeInfo* type = Registry().FindType(GetParam().type);
  ASSERT_NE(type, nullptr);
  // Filled: an appended field travels only when it holds a value.
  const auto object = testing::MakeSample(*type, 1, 0);
  FieldNameRecorder recorder;
  static_cast<const rpc::StructBase&>(*object).WriteFields(recorder);
  EXPECT_EQ(recorder.names, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(All, StreamOrder, ::testing::ValuesIn(ReadStatedOrders()),
                         [](const auto& info) { return info.param.type; });

TEST(StreamOrderData, CoversEveryStruct) { EXPECT_EQ(ReadStatedOrders().size(), 42u); }

}  // namespace
}  // namespace vex::contract
