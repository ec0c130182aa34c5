// Names and range of a contract enumeration. Ordinals travel on the wire; names travel in
// SOAP and type descriptions. Reserved ordinals lie inside the range but have no name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vex::rpc {

struct EnumInfo {
  std::string_view name;
  std::span<const std::string_view> names;  // by ordinal; empty for a reserved ordinal

  // Number of ordinal places, reserved ones included; a valid ordinal is below it.
  std::uint32_t Size() const { return static_cast<std::uint32_t>(names.size()); }
  std::string_view NameOf(std::uint8_t ordinal) const {
    return ordinal < names.size() ? names[ordinal] : std::string_view{};
  }
  std::optional<std::uint8_t> OrdinalOf(std::string_view value_name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!value_name.empty() && names[i] == value_name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
  }
};

// Booleans travel like a two-valued enumeration.
inline constexpr std::string_view kBooleanNames[] = {"False", "True"};
inline constexpr EnumInfo kBooleanInfo{"Boolean", kBooleanNames};

}  // namespace vex::rpc
