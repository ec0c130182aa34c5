// MD5 digests of texts in the form the server stores legacy passwords and monitor logon codes.
#pragma once

#include <string>
#include <string_view>

namespace vex {

// The MD5 digest (RFC 1321) of the text's bytes as 32 lower-case hexadecimal digits.
std::string MD5Hex(std::string_view text);

}  // namespace vex
