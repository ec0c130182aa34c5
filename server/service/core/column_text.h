// Texts a caller sends, fitted to the varchar columns that keep them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vex::service {

// The first `characters` characters of UTF-8 text, as a varchar column of that size keeps it.
std::string CutToColumn(std::string_view text, std::size_t characters);

}  // namespace vex::service
