/*
 * Frames messages as a 4-byte little-endian length plus body, written and read one byte at a time
 * so the layout does not depend on the host's byte order; answer blocks come from malloc.
 */
#include "platform/rpc/message_block.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/rpc/errors.h"

namespace vex::rpc {

void WriteMessageBlock(ByteView message, std::uint8_t* block) {
  // The bound is the largest int32, so the signed length field never reads as negative.
  if (message.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw StreamError("Message of " + std::to_string(message.size()) + " bytes is too large for a message block");
  const auto length = static_cast<std::uint32_t>(message.size());
  for (std::size_t i = 0; i < kMessageBlockHeader; ++i) block[i] = static_cast<std::uint8_t>(length >> (8 * i));
  if (!message.empty()) std::memcpy(block + kMessageBlockHeader, message.data(), message.size());
}

ByteView ReadMessageBlock(const std::uint8_t* block) {
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < kMessageBlockHeader; ++i) length |= std::uint32_t{block[i]} << (8 * i);
  // A length with its top bit set reads as negative, e.g. bytes FF FF FF FF give -1, and is
  // refused.
  if (static_cast<std::int32_t>(length) < 0)
    throw StreamError("Invalid message block length " + std::to_string(static_cast<std::int32_t>(length)));
  return ByteView(block + kMessageBlockHeader, length);
}

std::uint8_t* NewAnswerBlock(ByteView message) {
  auto* block = static_cast<std::uint8_t*>(std::malloc(kMessageBlockHeader + message.size()));
  if (block != nullptr) WriteMessageBlock(message, block);
  return block;
}

void FreeAnswerBlock(std::uint8_t* block) { std::free(block); }

}  // namespace vex::rpc
