// Byte buffers as they travel between message, channel and serializer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vex::rpc {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace vex::rpc
