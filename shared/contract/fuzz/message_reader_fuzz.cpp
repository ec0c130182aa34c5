// Feeds arbitrary bytes to the server's side of a call (message header, inflating within the
// server's request limits, every operation's parameter reading) and to the struct reader a
// snapshot file goes through.
// Malformed input must come back as an exception answer or a StreamError, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/byte_budget.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/testing/echo_service.h"
#include "vexlib/vexlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vex;
  static contract::testing::EchoService echo;
  static rpc::ByteBudget budget(rpc::MaxInflatedRequest(1 << 20));
  const rpc::ReaderOptions options = rpc::RequestReaderOptions(1 << 20, budget);
  const rpc::ByteView input(data, size);
  contract::testing::ServeRequest(echo, input, options);
  rpc::BinaryReader reader(input, contract::Registry(), options);
  try {
    reader.ReadStruct("Audit", contract::TMachineAudit::kType);
  } catch (const rpc::StreamError&) {
  }
  return 0;
}
