// A tiny service for channel tests: "Increment" answers its Integer plus one, "Fail" raises
// "service failed"; anything else is an unknown method.
#pragma once

#include "platform/rpc/binary_message.h"

namespace vex::rpc::testing {

Bytes ServeTestRequest(ByteView request);

// A request for `operation` carrying `value`, and the Integer its answer carries.
Bytes TestRequest(std::string_view operation, std::int32_t value);
std::int32_t TestAnswer(ByteView answer);

}  // namespace vex::rpc::testing
