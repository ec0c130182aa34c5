// Stored passwords: salted yescrypt hashes. A legacy 32-digit MD5 digest still verifies, so
// that the caller can replace it with a salted hash at that logon. At most half the cores hash
// at once; a caller waits for its turn.
#pragma once

#include <string>
#include <string_view>

namespace vex::service {

// A new salted hash of the password. Raises std::invalid_argument for a password holding a NUL
// character, which the hash function cannot see past.
std::string HashPassword(std::string_view password);

enum class PasswordMatch { kNo, kYes, kYesLegacy };

// Whether the password is the one stored (compared in constant time); kYesLegacy when the
// stored form is the legacy digest and should be replaced.
PasswordMatch VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace vex::service
