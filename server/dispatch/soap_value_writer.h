// Writes values into a SOAP rpc/encoded message: each value an element named after it with
// its xsi:type; structs and arrays as multi-reference elements at the end of the Body that
// the value points at with href="#id"; absent objects as xsi:nil.
#pragma once

#include <pugixml.hpp>

#include "platform/rpc/value_writer.h"

namespace vex::dispatch::soap {

// The namespace prefixes a written envelope declares.
inline constexpr const char* kEnvelopePrefix = "SOAP-ENV";
inline constexpr const char* kOperationPrefix = "NS1";
inline constexpr const char* kTypesPrefix = "NS2";

// What all writers of one message share.
struct WriteContext {
  pugi::xml_node body;
  int next_id = 1;
};

class SoapValueWriter final : public rpc::ValueWriter {
 public:
  SoapValueWriter(pugi::xml_node element, WriteContext& context)
      : element_(element), context_(context) {}

  void WriteInteger(std::string_view name, std::int32_t value) override;
  void WriteInt64(std::string_view name, std::int64_t value) override;
  void WriteBoolean(std::string_view name, bool value) override;
  void WriteDateTime(std::string_view name, double value) override;
  void WriteString(std::string_view name, std::string_view value) override;
  void WriteEnum(std::string_view name, std::uint8_t ordinal, const rpc::EnumInfo& info) override;
  void WriteBinary(std::string_view name, const rpc::Binary* value) override;
  void WriteStruct(std::string_view name, const rpc::StructBase* value) override;
  void WriteArray(std::string_view name, const rpc::ArrayBase* value) override;

 private:
  pugi::xml_node Add(std::string_view name, std::string_view type, std::string_view text);
  // The value's element pointing at a new multi-reference element of class `class_name`.
  pugi::xml_node AddMultiRef(std::string_view name, std::string_view class_name);
  bool AddNilUnless(std::string_view name, const void* value);

  pugi::xml_node element_;
  WriteContext& context_;
};

}  // namespace vex::dispatch::soap
