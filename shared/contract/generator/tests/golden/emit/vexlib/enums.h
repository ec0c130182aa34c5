// generated from MiniLib.xml, do not edit
// The contract's enumerations. A value is stored in one byte and travels as its ordinal;
// a reserved ordinal has no name but keeps its place. EnumInfoOf gives the names by
// ordinal (for SOAP) and the range a reader accepts.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rpc/enum_info.h"

namespace vex::contract {

// group Enums, 3 ordinal places
enum class TStatus : std::uint8_t {
  stOk = 0,
  stFailed = 2,
};

inline const rpc::EnumInfo& EnumInfoOf(TStatus) {
  static constexpr std::string_view names[] = {"stOk", "", "stFailed"};
  static constexpr rpc::EnumInfo info{"TStatus", names};
  return info;
}

// group Monitor, 4 ordinal places
enum class TLevel : std::uint8_t {
  lvLow = 0,
  lvHigh = 1,
};

inline const rpc::EnumInfo& EnumInfoOf(TLevel) {
  static constexpr std::string_view names[] = {"lvLow", "lvHigh", "", ""};
  static constexpr rpc::EnumInfo info{"TLevel", names};
  return info;
}

}  // namespace vex::contract
