// A C-style format scanner: reads fields from a text under a format of "%" conversions, literal
// characters and white space.
//
// Conversions ("%", then a width and "*" in any order, then a letter or a set in brackets):
//   %c  characters, white space included (width 1 by default)   -> std::span<char>
//   %d  "-" and digits, 32-bit                                   -> std::int32_t*
//   %h  "-" and digits, 16-bit (out of range: counted, not set)  -> std::int16_t*
//   %i  "-" and digits, 64-bit                                   -> std::int64_t*
//   %u  digits, the low 32 bits                                  -> std::uint32_t*
//   %e %f %g  a floating-point number with "."                   -> double*
//   %m  "-" and digits, as currency                              -> Currency*
//   %x  hexadecimal digits, an optional leading "0x"             -> std::int32_t*
//   %p  decimal, "$hex" or "0xhex"                               -> std::int32_t*
//   %s  everything but white space                               -> std::string*
//   %[set]  the set's characters (see ParseCharSet)              -> std::string*
//   %[set]c the set's characters read as %c reads                -> std::span<char>
//   %%  the data must hold "%%" up to the next white space
// White space (backspace, line feed, carriage return, blank) is skipped before every field but %c.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "vex/lib/char_set.h"

namespace vex::lib {

// A money amount in ten-thousandths.
struct Currency {
  std::int64_t scaled = 0;
};

using ScanTarget = std::variant<std::span<char>, std::int16_t*, std::int32_t*, std::int64_t*, std::uint32_t*,
                                double*, Currency*, std::string*>;

// The number of fields assigned. The scan ends early, quietly, at a malformed format token, at data
// that does not match a literal, and at a field that does not convert; fields past the end of the
// data are missing and leave their targets alone. Raises ScanError "Insufficent pointers for format
// specifiers!" when a field is to be assigned and no target is left, and std::invalid_argument for a
// target of the wrong type.
int Sscanf(std::string_view data, std::string_view format, std::span<const ScanTarget> targets);

template <class... Targets>
  requires(std::convertible_to<Targets, ScanTarget> && ...)
int Sscanf(std::string_view data, std::string_view format, Targets... targets) {
  const std::array<ScanTarget, sizeof...(Targets)> list{targets...};
  return Sscanf(data, format, std::span<const ScanTarget>(list));
}

}  // namespace vex::lib
