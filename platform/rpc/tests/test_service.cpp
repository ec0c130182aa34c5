/*
 * Serves and builds messages of the test service over TestRegistry. ServeTestRequest hands each
 * request to ProcessMessage with a handler that answers in place, turning the request message into
 * its response. TestRequest and TestAnswer are the client's side of the same exchange.
 */
#include "platform/rpc/tests/test_service.h"

#include "platform/rpc/errors.h"
#include "platform/rpc/message_processing.h"
#include "platform/rpc/tests/test_types.h"

namespace vex::rpc::testing {

Bytes ServeTestRequest(ByteView request) {
  return ProcessMessage(request, TestRegistry(), {}, [](BinaryMessage& message) {
    // aValue is read before the name is checked, so a Fail or unknown request must still carry it.
    const std::int32_t value = message.Reader().ReadInteger("aValue");
    if (message.MessageName() == "Fail") throw Error("service failed");
    if (message.MessageName() != "Increment") throw Error("Unknown method " + message.MessageName());
    // A request for Increment carrying 41 is answered with a Result of 42.
    message.Initialize(MessageKind::Response, message.InterfaceName(), "IncrementResponse").WriteInteger("Result", value + 1);
  });
}

Bytes TestRequest(std::string_view operation, std::int32_t value) {
  BinaryMessage message(TestRegistry());
  message.Initialize(MessageKind::Request, "TestService", operation).WriteInteger("aValue", value);
  return message.Finish();
}

std::int32_t TestAnswer(ByteView answer) {
  BinaryMessage message(TestRegistry());
  return message.Read(answer).ReadInteger("Result");
}

}  // namespace vex::rpc::testing
