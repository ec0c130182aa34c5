#include "blowfish_ecb.h"

#include <nettle/blowfish.h>

#include <cassert>

namespace vex::lib {
namespace {

blowfish_ctx KeySchedule(std::string_view key) {
  assert(key.size() >= BLOWFISH_MIN_KEY_SIZE && key.size() <= BLOWFISH_MAX_KEY_SIZE);
  blowfish_ctx context;
  // Nettle answers 0 for one of the rare weak keys but sets the schedule all the same; the stored
  // form has always been made with whatever key was configured, so a weak key stays usable.
  blowfish_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
  return context;
}

}  // namespace

void BlowfishEcbEncrypt(std::string_view key, std::span<std::uint8_t> data) {
  assert(data.size() % BLOWFISH_BLOCK_SIZE == 0);
  const blowfish_ctx context = KeySchedule(key);
  blowfish_encrypt(&context, data.size(), data.data(), data.data());
}

void BlowfishEcbDecrypt(std::string_view key, std::span<std::uint8_t> data) {
  assert(data.size() % BLOWFISH_BLOCK_SIZE == 0);
  const blowfish_ctx context = KeySchedule(key);
  blowfish_decrypt(&context, data.size(), data.data(), data.data());
}

}  // namespace vex::lib
