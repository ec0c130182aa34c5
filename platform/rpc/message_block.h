// The memory block a server library's DLLProcessMessage takes and returns (see
// library_channel.h): a 4-byte little-endian signed length N, then N bytes of message.
#pragma once

#include "platform/rpc/bytes.h"

namespace vex::rpc {

inline constexpr std::size_t kMessageBlockHeader = 4;

// Writes the block for `message` into `block`, which has room for kMessageBlockHeader +
// message.size() bytes. Raises for a message longer than the length field can tell.
void WriteMessageBlock(ByteView message, std::uint8_t* block);
// The message a block holds; raises StreamError for a negative length.
ByteView ReadMessageBlock(const std::uint8_t* block);

// A server library's answer block for `message`, from malloc so that the library's
// DLLFreeMessage frees it with free(); null when memory runs out.
std::uint8_t* NewAnswerBlock(ByteView message);
void FreeAnswerBlock(std::uint8_t* block);

}  // namespace vex::rpc
