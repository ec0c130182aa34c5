// One token of a scanner format: a "%" conversion, a run of white space or a literal character.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "vex/lib/char_set.h"

namespace vex::lib {

enum class ConversionKind {
  Character,     // %c, or a set followed by "c"
  Integer,       // %d
  ShortInteger,  // %h
  Int64,         // %i
  Unsigned,      // %u
  Float,         // %e %f %g
  Money,         // %m
  Hex,           // %x
  Pointer,       // %p
  String,        // %s, or a set
  Percent,       // %%
  WhiteSpace,
  Literal,
};

struct FormatToken {
  ConversionKind kind = ConversionKind::Literal;
  std::string_view text;              // the token as written in the format
  std::optional<std::size_t> width;   // most characters to read
  bool assign = true;                 // false with "*"
  CharSet accepted;                   // characters a field may hold
};

// The scanner's white space: backspace, line feed, carriage return and blank (not the tab).
bool IsScanWhiteSpace(char c);

// The token at `position`, which moves past it. Raises ScanError "Bad format string" for a token
// cut off by the end of the format, an unknown conversion letter, a width that is not a number, or
// "%%" with a width, "*" or a set; ScanError "BAD SET : ..." for a bad set.
FormatToken NextFormatToken(std::string_view format, std::size_t& position);

}  // namespace vex::lib
