// Serves one binary request for a service object in this process, as the server's message
// processing does: the interface name is matched without regard to case and the operation is
// run by its invoker; any failure becomes an exception answer. For tests, benchmarks and fuzzing.
#pragma once

#include "platform/rpc/binary_message.h"
#include "vexlib/service.h"

namespace vex::contract::testing {

rpc::Bytes ServeRequest(IVexService& service, rpc::ByteView request, const rpc::ReaderOptions& options = {});

}  // namespace vex::contract::testing
