/*
 * Provides one shared ValueReader that reports every named value as missing. Each read returns
 * zero, false, empty text or a null object, and HasValue is false.
 */
#include "platform/rpc/array.h"
#include "platform/rpc/value_reader.h"

namespace vex::rpc {
namespace {

class Absent final : public ValueReader {
 public:
  std::int32_t ReadInteger(std::string_view) override { return 0; }
  std::int64_t ReadInt64(std::string_view) override { return 0; }
  bool ReadBoolean(std::string_view) override { return false; }
  double ReadDateTime(std::string_view) override { return 0.0; }
  std::string ReadString(std::string_view) override { return {}; }
  std::uint8_t ReadEnum(std::string_view, const EnumInfo&) override { return 0; }
  std::unique_ptr<Binary> ReadBinary(std::string_view) override { return nullptr; }
  std::unique_ptr<StructBase> ReadStruct(std::string_view, const TypeInfo&) override { return nullptr; }
  std::unique_ptr<ArrayBase> ReadArray(std::string_view, const TypeInfo&) override { return nullptr; }
  bool HasValue(std::string_view) override { return false; }
};

}  // namespace

// A function-local static built on the first call. It holds no state, so every caller gets the
// same answers.
ValueReader& AbsentValues() {
  static Absent absent;
  return absent;
}

}  // namespace vex::rpc
