/*
 * Hashes the text's bytes with OpenSSL's one-shot EVP_Digest and writes each digest byte as two
 * lower-case hex digits, high half first; a failed digest throws std::runtime_error.
 */
#include "server/support/md5_hex.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace vex {

std::string MD5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace vex
