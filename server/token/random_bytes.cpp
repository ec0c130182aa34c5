/*
 * Fills buffers from OpenSSL's RAND_bytes.
 */
#include "server/token/random_bytes.h"

#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

namespace vex {

void FillRandomBytes(std::uint8_t* bytes, std::size_t count) {
  // RAND_bytes takes an int count, so larger counts are refused before the cast.
  if (count > INT_MAX || RAND_bytes(bytes, static_cast<int>(count)) != 1)
    throw std::runtime_error("The system's random generator failed");
}

}  // namespace vex
