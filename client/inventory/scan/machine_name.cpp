/*
 * Accepts a name only when, after any UNC prefix is removed, it is 1–255 ASCII letters, digits,
 * '-', '_' or '.', and does not start with '-' or '.'.
 */
#include "client/inventory/scan/machine_name.h"

#include <algorithm>

#include "vex/lib/text.h"

namespace vex {
namespace {

constexpr std::size_t kLongestName = 255;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

bool IsMachineName(std::string_view unc_name) {
  const std::string_view name = lib::StripUNCPrefix(unc_name);
  // "root@host" fails on '@' and "-oX" on its first character; "BR-WS-0012" passes.
  return !name.empty() && name.size() <= kLongestName && name.front() != '-' && name.front() != '.' &&
         std::ranges::all_of(name, IsNameCharacter);
}

}  // namespace vex
