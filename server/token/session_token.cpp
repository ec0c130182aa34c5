/*
 * Builds and checks session tokens. BuildSessionToken writes the kind digit, the two reversed
 * fields and the module flags, then appends ComputeTokenDigest of that body. DecodeSessionToken
 * checks the length and digest before reading any field, and it writes its outputs only after
 * every field has passed. NewSessionNumber draws numbers that AppendField can write.
 */
#include "server/token/session_token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <optional>
#include <span>
#include <stdexcept>

#include "server/token/random_bytes.h"
#include "vex/lib/hex.h"
#include "vex/lib/module_rights.h"

namespace vex {
namespace {

// One kind digit, two 8-digit fields and 13 flags.
constexpr std::size_t kBodyLength = 30;
// These are hexadecimal digits, so they cover 8 bytes of the MAC.
constexpr std::size_t kDigestLength = 16;
// Zero-based offsets into the body.
constexpr std::size_t kUserIdAt = 1;
constexpr std::size_t kSessionNumberAt = 9;
constexpr std::size_t kFlagsAt = 17;
constexpr int kModuleFlags = 13;
constexpr int kReservedModule = 12;
constexpr int kSessionKinds = 5;
constexpr std::uint32_t kFieldBase = 2147483647;

void AppendField(std::string& text, std::int32_t value, const char* what) {
  if (value < 0) throw std::out_of_range(std::string("Integer overflow: negative ") + what);
  // Because value is non-negative, field stays within 0 to kFieldBase. For value 1 it is
  // 0x7FFFFFFE, written least significant byte first as "FEFFFF7F".
  std::uint32_t field = kFieldBase - static_cast<std::uint32_t>(value);
  for (int byte = 0; byte < 4; ++byte, field >>= 8)
    text += lib::ByteToHex(static_cast<std::uint8_t>(field));
}

std::optional<int> HexDigit(char c) {
  // Only upper-case letters are accepted, so a field with a lower-case digit is refused.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The value written by AppendField, or nullopt for anything AppendField cannot have written.
std::optional<std::int32_t> ReadField(std::string_view text) {
  std::uint32_t field = 0;
  // Starts at the last pair, the most significant byte, which undoes AppendField's order.
  for (int byte = 3; byte >= 0; --byte) {
    const auto high = HexDigit(text[byte * 2]);
    const auto low = HexDigit(text[byte * 2 + 1]);
    if (!high || !low) return std::nullopt;
    field = (field << 8) | static_cast<std::uint32_t>(*high << 4 | *low);
  }
  // A larger field would give a negative value; for example, "FFFFFF80" reads as 0x80FFFFFF.
  if (field > kFieldBase) return std::nullopt;
  return static_cast<std::int32_t>(kFieldBase - field);
}

}  // namespace

std::string ComputeTokenDigest(std::string_view text, const TokenKey& key) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size))
    throw std::runtime_error("HMAC-SHA-256 is not available");
  // Only the first kDigestLength / 2 bytes of the MAC are written out, as kDigestLength digits.
  return lib::BytesToHex(std::span(mac, kDigestLength / 2));
}

std::string BuildSessionToken(const TokenKey& key, contract::TSessionType sessionType,
                              std::int32_t userId, std::int32_t sessionNumber,
                              const contract::TUserAccess& access) {
  // A single digit can hold only ordinals 0 to 9.
  std::string token(1, static_cast<char>('0' + static_cast<int>(sessionType)));
  AppendField(token, userId, "user id");
  AppendField(token, sessionNumber, "session number");
  for (int ordinal = 0; ordinal < kModuleFlags; ++ordinal) {
    const auto module = static_cast<contract::TModuleCode>(ordinal);
    token += ordinal != kReservedModule && lib::HasModule(access, module) ? '1' : '0';
  }
  token += ComputeTokenDigest(token, key);
  return token;
}

bool DecodeSessionToken(const TokenKey& key, std::string_view token,
                        contract::TSessionType& sessionType, std::int32_t& userId,
                        std::int32_t& sessionNumber, contract::TUserAccess& access) {
  if (token.size() != kSessionTokenLength) return false;
  const auto body = token.substr(0, kBodyLength);
  const auto expected = ComputeTokenDigest(body, key);
  // The lengths already match here (46 - 30 = 16 digits). CRYPTO_memcmp takes the same time
  // wherever the digits differ.
  if (CRYPTO_memcmp(expected.data(), token.data() + kBodyLength, kDigestLength) != 0) return false;

  // Only the key makes a matching digest, yet the fields are still checked: a field the builder
  // cannot have written fails the check rather than becoming an id.
  const int kind = body[0] - '0';
  const auto user = ReadField(body.substr(kUserIdAt, 8));
  const auto session = ReadField(body.substr(kSessionNumberAt, 8));
  if (kind < 0 || kind >= kSessionKinds || !user || !session) return false;
  sessionType = static_cast<contract::TSessionType>(kind);
  userId = *user;
  sessionNumber = *session;
  for (int ordinal = 0; ordinal < kModuleFlags; ++ordinal)
    if (body[kFlagsAt + ordinal] == '1') access.AddItem(static_cast<contract::TModuleCode>(ordinal));
  return true;
}

std::string SessionColumnName(contract::TSessionType sessionType) {
  switch (sessionType) {
    case contract::TSessionType::stWeb: return "WebSession";
    case contract::TSessionType::stWindows: return "WinSession";
    case contract::TSessionType::stSOAP: return "SOAPSession";
    case contract::TSessionType::stMonitor: return {};
    case contract::TSessionType::stMonitorGUI: return "MonitorSession";
  }
  // Reached only for a value outside the five named kinds.
  return {};
}

std::int32_t NewSessionNumber() {
  std::uint32_t number = 0;
  FillRandomBytes(reinterpret_cast<std::uint8_t*>(&number), sizeof number);
  // Masking the top bit keeps the number non-negative, as AppendField requires.
  return static_cast<std::int32_t>(number & 0x7FFFFFFF);
}

}  // namespace vex
