// Small conversions of the inventory audit: fields of a query row by name, installer product codes
// and install dates.
#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>

#include "vex/lib/text.h"

namespace vex::lib {

// The first field whose name (reached through `name`) equals `fieldName` ignoring ASCII case; the
// range's end when there is none.
template <std::ranges::forward_range Fields, class NameOf = std::identity>
auto FindWmiField(Fields&& fields, std::string_view fieldName, NameOf name = {}) {
  return std::ranges::find_if(
      fields, [fieldName](std::string_view candidate) { return SameText(candidate, fieldName); }, name);
}

// The packed form under which the installer keeps a product: from "{8-4-4-4-12}" the first three
// groups reversed, then each digit pair of the last two groups swapped. Read by position only;
// characters missing from a short text are left out.
std::string PackedProductCode(std::string_view productCode);

// Exactly eight digits "yyyymmdd" forming a valid date.
bool IsDateDigits(std::string_view text);

// "yyyy-mm-dd" from IsDateDigits text, else empty.
std::string FormatInstallDate(std::string_view text);

}  // namespace vex::lib
