// Byte buffers as they travel between message, channel and serializer.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vex::rpc {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
// Takes bytes a piece at a time, as they are made or read.
using ByteSink = std::function<void(ByteView)>;

}  // namespace vex::rpc
