// Bytes from the operating system's CSPRNG, for secrets and session numbers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vex {

// Throws std::runtime_error when the generator fails; never hands out predictable bytes.
void FillRandomBytes(std::uint8_t* bytes, std::size_t count);

}  // namespace vex
