// Id lists as clients send them ("3, 5,7"): every item must be a 32-bit integer, so that no
// client text reaches a statement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex::service {

// Commas and blanks separate items. Raises data::DataError naming the first item that is not
// an integer; an empty or blank text is an empty list.
std::vector<std::int32_t> ParseIdList(std::string_view text);

// The ids as a PostgreSQL array literal ("{3,5,7}"), bound as a parameter of type int[].
std::string IdArray(const std::vector<std::int32_t>& ids);

}  // namespace vex::service
