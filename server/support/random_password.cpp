#include "server/support/random_password.h"

#include <cstdint>
#include <string_view>

#include "server/token/random_bytes.h"

namespace vex {
namespace {

constexpr std::string_view kPasswordChars = "0123456789qwertyuiopasdfghjklzxcvbnm";

}  // namespace

char RandomPasswordChar() {
  // 252 is the largest multiple of 36 a byte holds; higher bytes are drawn again so that every
  // character stays equally likely.
  constexpr std::uint8_t kLimit = 256 / kPasswordChars.size() * kPasswordChars.size();
  std::uint8_t byte = 0;
  do {
    FillRandomBytes(&byte, 1);
  } while (byte >= kLimit);
  return kPasswordChars[byte % kPasswordChars.size()];
}

std::string RandomPassword(int length) {
  std::string password;
  for (int i = 0; i < length; ++i) password += RandomPasswordChar();
  return password;
}

}  // namespace vex
