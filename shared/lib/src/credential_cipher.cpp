/*
 * Stores passwords as the hex of one Blowfish-ECB block. Enciphering pads the text with NULs to
 * the block size, encrypts it with a key of exactly kCipherKeySize characters and writes hex;
 * deciphering checks the hex, decrypts and cuts at the first NUL. Both directions check the key
 * first.
 */
#include "vex/lib/credential_cipher.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "blowfish_ecb.h"
#include "vex/lib/hex.h"

namespace vex::lib {
namespace {

using Block = std::array<std::uint8_t, kCredentialBlockSize>;

void CheckKey(std::string_view key) {
  if (key.size() != kCipherKeySize) {
    throw CredentialError("The credential cipher key must have " + std::to_string(kCipherKeySize) +
                          " characters, not " + std::to_string(key.size()));
  }
}

}  // namespace

std::string EncipherCredential(std::string_view text, std::string_view key) {
  CheckKey(key);
  if (text.size() > kCredentialBlockSize) {
    throw CredentialError("A stored password can have at most " + std::to_string(kCredentialBlockSize) +
                          " bytes; this one has " + std::to_string(text.size()));
  }
  // A NUL is refused because deciphering ends the password at its first NUL, which would silently
  // cut it.
  if (text.find('\0') != std::string_view::npos) throw CredentialError("A stored password cannot hold a NUL character");
  // NUL padding, not blanks, so that blanks inside and at the end of a password survive.
  Block block{};
  std::ranges::copy(text, block.begin());
  BlowfishEcbEncrypt(key, block);
  return BytesToHex(block);
}

std::string DecipherCredential(std::string_view stored, std::string_view key) {
  CheckKey(key);
  // An empty stored text means no password and is returned empty without decoding or decrypting.
  if (stored.empty()) return {};
  const std::vector<std::uint8_t> bytes = HexToBytes(stored, kCredentialBlockSize);
  // Both the digit count and the decoded byte count must match the block, so text that does not
  // decode to a whole block is refused.
  if (stored.size() != kCredentialBlockSize * 2 || bytes.size() != kCredentialBlockSize) {
    throw CredentialError("A stored password must be " + std::to_string(kCredentialBlockSize * 2) +
                          " hexadecimal digits");
  }
  Block block;
  std::ranges::copy(bytes, block.begin());
  BlowfishEcbDecrypt(key, block);
  // A password that fills the whole block has no NUL; find then returns the end and every byte is
  // kept.
  const auto end = std::ranges::find(block, std::uint8_t{0});
  return std::string(block.begin(), end);
}

}  // namespace vex::lib
