// The checks of a request's header that RFC 9112 makes fatal, because a proxy before the host
// could frame the request otherwise than the host does and so pass a request hidden in its body:
// a length and a chunked transfer coding together, two lengths that differ, a field name that is
// not a token (a blank before its colon), and a folded line. The engine (libmicrohttpd 0.9.75)
// takes no stand on folding and shows no raw header: it appends a folded line's words to the
// name of the field before it. So a folded line shows as a name that is no token (when its words
// hold a blank or a separator) or as a framing field's name with more behind it; a fold of
// plain words on another field leaves a field of a name nobody reads, which frames nothing.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace vex::host {

using HeaderField = std::pair<std::string_view, std::string_view>;  // name, value

// Empty when the request's framing is sound; else why it is not.
std::string_view FramingFault(const std::vector<HeaderField>& fields);

}  // namespace vex::host
