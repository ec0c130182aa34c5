#include "server/service/core/password_hash.h"

#include <crypt.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <thread>

#include "server/support/md5_hex.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

bool IsLegacyDigest(std::string_view stored) {
  return stored.size() == 32 &&
         std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Hashes run on at most half the cores at once: a flood of logons, each a deliberately costly
// hash, then waits for its turn while the other cores serve the calls of logged-on users.
std::counting_semaphore<>& HashingSlots() {
  static std::counting_semaphore<> slots(std::max<std::ptrdiff_t>(1, std::thread::hardware_concurrency() / 2));
  return slots;
}

// crypt_rn rather than crypt_r: the sanitizers intercept crypt_r and cannot reach the real one
// when libcrypt arrives with a dlopen()ed server library. Its work area is large; each call has
// its own.
std::string Crypt(const std::string& password, const char* setting) {
  HashingSlots().acquire();
  struct Release {
    ~Release() { HashingSlots().release(); }
  } release;
  auto data = std::make_unique<crypt_data>();
  const char* hashed = crypt_rn(password.c_str(), setting, data.get(), sizeof(crypt_data));
  if (hashed == nullptr || hashed[0] == '*') return {};
  return hashed;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  if (password.find('\0') != std::string_view::npos) {
    throw std::invalid_argument("A password may not hold a NUL character");
  }
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt) == nullptr) {
    throw std::runtime_error("Cannot make a password salt");
  }
  std::string hashed = Crypt(std::string(password), salt);
  if (hashed.empty()) throw std::runtime_error("Cannot hash the password");
  return hashed;
}

PasswordMatch VerifyPassword(std::string_view password, std::string_view stored) {
  if (password.find('\0') != std::string_view::npos || stored.empty()) return PasswordMatch::kNo;
  if (IsLegacyDigest(stored)) {
    return SameText(MD5Hex(password), lib::LowerAscii(stored)) ? PasswordMatch::kYesLegacy : PasswordMatch::kNo;
  }
  if (stored.front() != '$') return PasswordMatch::kNo;
  const std::string hashed = Crypt(std::string(password), std::string(stored).c_str());
  return !hashed.empty() && SameText(hashed, stored) ? PasswordMatch::kYes : PasswordMatch::kNo;
}

}  // namespace vex::service
