/*
 * Builds a 256-entry character set from a scanset text such as "a-z_" or "^0-9". A backslash
 * escapes the next character, "x-y" adds a range, and a leading "^" starts from every character
 * and clears the listed ones.
 */
#include "vex/lib/char_set.h"

#include <string>

namespace vex::lib {

CharSet ParseCharSet(std::string_view text) {
  const std::string error = "BAD SET : " + std::string(text);
  std::string_view items = text;
  const bool negated = items.starts_with('^');
  if (negated) items.remove_prefix(1);

  std::size_t at = 0;
  auto nextCharacter = [&]() -> unsigned char {
    if (items[at] == '\\') {
      // A backslash at the very end escapes nothing and is refused.
      if (at + 1 >= items.size()) throw ScanError(error);
      ++at;
    }
    return static_cast<unsigned char>(items[at++]);
  };

  CharSet set;
  if (negated) set.set();
  while (at < items.size()) {
    const unsigned char first = nextCharacter();
    unsigned char last = first;
    // A "-" is a range only with a character after it.
    if (at + 1 < items.size() && items[at] == '-') {
      ++at;
      last = nextCharacter();
      // A reversed range such as "z-a" is refused.
      if (last < first) throw ScanError(error);
    }
    for (unsigned code = first; code <= last; ++code) set.set(code, !negated);
  }
  return set;
}

}  // namespace vex::lib
