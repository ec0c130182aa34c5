// A server dispatch over the test service, called in this process: through a proxy on an
// in-memory channel, or with hand-made request bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rpc/errors.h"
#include "platform/rpc/in_memory_channel.h"
#include "server/dispatch/server_dispatch.h"
#include "server/dispatch/testing/test_service.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::dispatch::testing {

// The server's text of an exception answer; fails the test for any other answer.
inline std::string AnswerExceptionText(const DispatchAnswer& answer) {
  EXPECT_TRUE(answer.is_exception);
  rpc::BinaryMessage message(contract::Registry());
  try {
    message.Read(answer.body);
  } catch (const rpc::ServerException& e) {
    return e.ServerMessage();
  }
  ADD_FAILURE() << "not an exception answer";
  return {};
}

class DispatchTest : public ::testing::Test {
 protected:
  explicit DispatchTest(TokenChecker token_checker = {})
      : dispatch_("/srv/vex/", [this] { return MakeService(); }, std::move(token_checker)) {}

  std::unique_ptr<contract::IVexService> MakeService() {
    auto service = std::make_unique<TestService>();
    made_.push_back(service.get());
    return service;
  }

  DispatchAnswer Process(const rpc::Bytes& request) {
    return dispatch_.Dispatcher().ProcessBinary(request, caller_);
  }
  rpc::Bytes Answer(const rpc::Bytes& request) { return Process(request).body; }
  // A request of `operation` whose values `write` adds.
  template <typename Write>
  rpc::Bytes Request(std::string_view interface_name, std::string_view operation, Write write) {
    rpc::BinaryMessage message(contract::Registry());
    write(message.Initialize(rpc::MessageKind::Request, interface_name, operation));
    return message.Finish();
  }
  rpc::Bytes Request(std::string_view interface_name, std::string_view operation) {
    return Request(interface_name, operation, [](rpc::ValueWriter&) {});
  }
  // The server's text of the exception answering `request`; fails the test for any other answer.
  std::string ExceptionText(const rpc::Bytes& request) { return AnswerExceptionText(Process(request)); }

  Caller caller_{Transport::InProcess, ""};
  std::vector<TestService*> made_;
  ServerDispatch dispatch_;
  rpc::InMemoryChannel channel_{[this](rpc::ByteView request) {
    return dispatch_.Dispatcher().ProcessBinary(request, caller_).body;
  }};
  rpc::BinaryMessage message_{contract::Registry()};
  std::unique_ptr<contract::IVexService> proxy_ = contract::CoVexService::Create(message_, channel_);
};

}  // namespace vex::dispatch::testing
