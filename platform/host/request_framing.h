// The checks of a request's header that RFC 9112 makes fatal, because a proxy before the host
// could frame the request otherwise than the host does and so pass a request hidden in its body:
// a length and a chunked transfer coding together, two lengths that differ, and a field name
// that is not a token (a blank before its colon; the engine also joins a folded line's words to
// the name before it, so a folded line with a blank in it shows there).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace vex::host {

using HeaderField = std::pair<std::string_view, std::string_view>;  // name, value

// Empty when the request's framing is sound; else why it is not.
std::string_view FramingFault(const std::vector<HeaderField>& fields);

}  // namespace vex::host
