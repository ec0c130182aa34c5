// Feeds arbitrary bytes to the server's side of a call (message header, inflating, every
// operation's parameter reading) and to the struct reader a snapshot file goes through.
// Malformed input must come back as an exception answer or a StreamError, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/errors.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/testing/echo_service.h"
#include "vexlib/vexlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vex;
  static contract::testing::EchoService echo;
  const rpc::ReaderOptions options{.max_message_size = 1 << 20, .max_decompressed_size = 4 << 20, .max_depth = 32};
  const rpc::ByteView input(data, size);
  contract::testing::ServeRequest(echo, input, options);
  rpc::BinaryReader reader(input, contract::Registry(), options);
  try {
    reader.ReadStruct("Audit", contract::TMachineAudit::kType);
  } catch (const rpc::StreamError&) {
  }
  return 0;
}
