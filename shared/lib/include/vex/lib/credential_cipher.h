// The reversible stored form of passwords the system must later use in the clear (database and
// mail passwords, remembered logons, network audit accounts): the text in a 32-byte block padded
// with NUL bytes, enciphered with Blowfish (ECB) under an 8-character key and written as 64
// upper-case hexadecimal digits. Every deliverable reads what another wrote, so each key must be
// configured alike wherever it is used.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vex::lib {

inline constexpr std::size_t kCredentialBlockSize = 32;
inline constexpr std::size_t kCipherKeySize = 8;

// The two cipher keys; callers fill them from their settings, these are the defaults.
struct CipherKeys {
  std::string settingsKey = "VxStKey1";  // enciphered settings and registry values
  std::string networkKey = "VxNtKey1";   // audit passwords of networks
};

class CredentialError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Raises CredentialError for a text longer than 32 bytes or holding a NUL byte (neither could be
// read back whole) and for a key that is not 8 characters.
std::string EncipherCredential(std::string_view text, std::string_view key);

// The text of a stored form, up to its first NUL byte; empty for an empty stored form. Raises
// CredentialError for anything but 64 hexadecimal digits (of either case) and for a key that is not
// 8 characters. A wrong key gives other bytes, not an error.
std::string DecipherCredential(std::string_view stored, std::string_view key);

}  // namespace vex::lib
