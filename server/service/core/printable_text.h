// A caller's text as the event log shows it: control characters cannot start a line of their own.
#pragma once

#include <string>
#include <string_view>

namespace vex::service {

std::string PrintableText(std::string_view text);

}  // namespace vex::service
