// Base64 as templates carry their images.
#pragma once

#include <string>
#include <string_view>

namespace vex::report {

// Skips white space; raises TemplateError for any other character outside the alphabet.
std::string DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);

}  // namespace vex::report
