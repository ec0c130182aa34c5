// Texts of "key: value" stanzas separated by blank lines (/proc/cpuinfo, dpkg's status file).
#pragma once

#include <string_view>
#include <vector>

#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// Each stanza as a row of text values, keys and values trimmed. Continuation lines (starting
// with a blank) are passed over: no caller needs a multi-line value.
std::vector<ValueRow> ParseStanzas(std::string_view text);

}  // namespace vex::sysinfo
