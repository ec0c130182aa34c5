// A server library for LibraryChannel tests: DLLProcessMessage serves the test service.

#include "platform/rpc/library_channel.h"
#include "platform/rpc/message_block.h"
#include "platform/rpc/tests/test_service.h"

extern "C" std::uint8_t* DLLProcessMessage(const std::uint8_t* request) {
  using namespace vex::rpc;
  try {
    const Bytes answer = testing::ServeTestRequest(ReadMessageBlock(request));
    return NewAnswerBlock(answer);
  } catch (...) {
    return nullptr;  // nothing may cross the C boundary
  }
}

extern "C" void DLLFreeMessage(std::uint8_t* response) { vex::rpc::FreeAnswerBlock(response); }
