// A server library for LibraryChannel tests: DLLProcessMessage serves the test service.
#include <cstdlib>

#include "platform/rpc/library_channel.h"
#include "platform/rpc/message_block.h"
#include "platform/rpc/tests/test_service.h"

extern "C" std::uint8_t* DLLProcessMessage(const std::uint8_t* request) {
  using namespace vex::rpc;
  try {
    const Bytes answer = testing::ServeTestRequest(ReadMessageBlock(request));
    auto* block = static_cast<std::uint8_t*>(std::malloc(kMessageBlockHeader + answer.size()));
    if (block != nullptr) WriteMessageBlock(answer, block);
    return block;
  } catch (...) {
    return nullptr;  // nothing may cross the C boundary
  }
}

extern "C" void DLLFreeMessage(std::uint8_t* response) { std::free(response); }
