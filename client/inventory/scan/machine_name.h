// What may be handed to a transport as a machine: a host name or a dotted address. Names come
// from what the user typed, from browsing and from the server's lists; one that could read as a
// command option ("-oProxyCommand=..."), a user ("root@host") or anything else is no machine.
#pragma once

#include <string_view>

namespace vex {

// Letters, digits, '-', '_' and '.', at most 255 of them, not beginning with '-' or '.'; the
// UNC form ("\\NAME") of such a name too.
bool IsMachineName(std::string_view name);

}  // namespace vex
