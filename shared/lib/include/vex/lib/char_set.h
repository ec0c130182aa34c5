// Sets of the 256 single-byte character codes, written as in a scanner's "%[...]" conversion.
#pragma once

#include <bitset>
#include <stdexcept>
#include <string_view>

namespace vex::lib {

using CharSet = std::bitset<256>;

// Errors of the set parser and of the format scanner.
class ScanError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Characters and ranges ("a-z"); "\" takes the next character literally; a leading "^" gives every
// character but those named; "-" at either end stands for itself. Raises ScanError "BAD SET : "
// followed by the text for a falling range or a "\" at the end.
CharSet ParseCharSet(std::string_view text);

}  // namespace vex::lib
