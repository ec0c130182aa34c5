// Every operation through proxy, in-memory channel, invoker and service; and the proxy's
// behaviour on failures.
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "platform/rpc/in_memory_channel.h"
#include "shared/contract/testing/serve_request.h"
#include "vexlib/testing/echo_service.h"
#include "vexlib/testing/round_trip.h"
#include "vexlib/testing/samples.h"
#include "vexlib/vexlib.h"

namespace vex::contract {
namespace {

// A proxy whose channel serves requests with `service` in this process; keeps the last
// request it carried.
class Loopback {
 public:
  // Members are built in declaration order, not initializer order, so message_ and channel_
  // already exist when proxy_ is created from them; the lambda captures this to fill last_request
  // on each call.
  explicit Loopback(IVexService& service)
      : channel_([this, &service](rpc::ByteView request) {
          // Copied into owned bytes so the request can still be decoded after the call returns, as
          // EveryOperation does.
          last_request = rpc::Bytes(request.begin(), request.end());
          return testing::ServeRequest(service, request);
        }),
        proxy_(CoVexService::Create(message_, channel_)) {}

  IVexService& proxy() { return *proxy_; }
  rpc::Bytes last_request;

 private:
  rpc::BinaryMessage message_{Registry()};
  rpc::InMemoryChannel channel_;
  std::unique_ptr<IVexService> proxy_;
};

}  // namespace

namespace testing {
// Found by argument lookup beside RoundTripCase, so gtest names a failing case by its operation
// instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.operation; }
}  // namespace testing

namespace {

class EveryOperation : public ::testing::TestWithParam<testing::RoundTripCase> {};

// Each case drives one operation through the proxy into EchoService and collects mismatches in
// failures; the last request is then decoded to check that it named this interface and this
// operation.
TEST_P(EveryOperation, RoundTripsThroughProxyChannelInvokerAndService) {
  testing::EchoService echo;
  Loopback loopback(echo);
  std::vector<std::string> failures;
  GetParam().run(loopback.proxy(), failures);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  rpc::BinaryMessage request(Registry());
  request.Read(loopback.last_request);
  EXPECT_EQ(request.InterfaceName(), "VexService");
  EXPECT_EQ(request.MessageName(), GetParam().operation);
}

// The generated test name is the operation name, so each case appears under it.
INSTANTIATE_TEST_SUITE_P(All, EveryOperation, ::testing::ValuesIn(testing::RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.operation); });

// Replaces the caller's audit and sets its id, as the server does for a known machine.
class MachineFinder final : public VexServiceBase {
 public:
  // Builds a new audit from the caller's, so the test below can see that the proxy hands back the
  // server's object rather than writing into the one it was given.
  TResultCode MachineExists(const std::string&, std::shared_ptr<TMachineAudit>& audit,
                            TMachineExistsResult& found) override {
    auto answer = std::make_shared<TMachineAudit>();
    answer->Assign(*audit);
    answer->Id = "17";
    audit = answer;
    found = TMachineExistsResult::MACHINE_EXISTS;
    return TResultCode::VEX_RESULT_OK;
  }
};

TEST(Proxy, InOutAuditIsReplacedWhileTheCallersObjectStaysValidAndUnchanged) {
  MachineFinder finder;
  Loopback loopback(finder);
  const auto mine = std::make_shared<TMachineAudit>();
  mine->MachineName = "pc1";
  std::shared_ptr<TMachineAudit> audit = mine;
  TMachineExistsResult found{};
  EXPECT_EQ(loopback.proxy().MachineExists("token", audit, found), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(found, TMachineExistsResult::MACHINE_EXISTS);
  // ASSERT, because the checks below read both objects and mean nothing if the proxy kept the
  // caller's pointer.
  ASSERT_NE(audit, mine);
  EXPECT_EQ(audit->Id, "17");
  EXPECT_EQ(audit->MachineName, "pc1");
  // The caller's original object still has its empty Id: the reply went only into the replacement.
  EXPECT_EQ(mine->Id, "");
}

class FailingService final : public VexServiceBase {
 public:
  // The only override; every other operation falls to VexServiceBase, which answers
  // "unimplemented" plus the operation name, as the CreateUser test shows.
  TResultCode GetAttachment(const std::string&, const std::string&, std::unique_ptr<rpc::Binary>&) override {
    throw std::runtime_error("attachment store unavailable");
  }
};

TEST(Proxy, ServerExceptionArrivesWithTheServersTextAndLeavesOutObjectsAbsent) {
  FailingService failing;
  Loopback loopback(failing);
  auto file = std::make_unique<rpc::Binary>();
  try {
    loopback.proxy().GetAttachment("token", "a.txt", file);
    FAIL() << "no exception";
  } catch (const rpc::ServerException& e) {
    // The proxy puts its own prefix before the server's text; ServerMessage gives the text alone.
    EXPECT_STREQ(e.what(), "An exception was raised on the server: attachment store unavailable");
  }
  // The out object was set before the call and is null afterwards: a server exception empties it.
  EXPECT_EQ(file, nullptr);
}

TEST(Proxy, OperationTheServiceDoesNotImplementAnswersUnimplemented) {
  FailingService failing;
  Loopback loopback(failing);
  std::int32_t id = 0;
  bool send = false;
  try {
    loopback.proxy().CreateUser("token", nullptr, send, id);
    FAIL() << "no exception";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(), "unimplemented CreateUser");
  }
}

// The channel itself throws, so no response is read; the object out parameter ends null while the
// integer keeps its 5.
TEST(Proxy, ChannelFailureReachesTheCallerAndLeavesValuesAsTheyWere) {
  rpc::BinaryMessage message(Registry());
  rpc::InMemoryChannel broken([](rpc::ByteView) -> rpc::Bytes { throw rpc::ChannelError("no route to server"); });
  const auto proxy = CoVexService::Create(message, broken);
  std::unique_ptr<TVEXToday> today = std::make_unique<TVEXToday>();
  EXPECT_THROW(proxy->GetVEXToday("token", today), rpc::ChannelError);
  EXPECT_EQ(today, nullptr);
  std::int32_t count = 5;
  EXPECT_THROW(proxy->AgentCheckMail("token", count), rpc::ChannelError);
  EXPECT_EQ(count, 5);
}

// The response is hand-written with Result 256, one past the range of the one-byte ordinal
// WriteEnum takes; the proxy must raise StreamError instead of keeping only the low byte.
TEST(Proxy, ResultOrdinalOutsideTheEnumIsRefusedNotTruncated) {
  rpc::BinaryMessage message(Registry());
  rpc::InMemoryChannel answering([](rpc::ByteView) {
    rpc::BinaryMessage answer(Registry());
    answer.Initialize(rpc::MessageKind::Response, "VexService", "CheckMailResponse").WriteInteger("Result", 256);
    return answer.Finish();
  });
  const auto proxy = CoVexService::Create(message, answering);
  try {
    proxy->CheckMail("token");
    FAIL() << "no error";
  } catch (const rpc::StreamError& e) {
    EXPECT_STREQ(e.what(), "Invalid ordinal 256 for TResultCode");
  }
}

// The channel answers empty bytes, but it is never called here: only creation by GUID and the
// interface name are checked.
TEST(Proxy, IsRegisteredByInterfaceGuidAndNamesItsInterface) {
  rpc::BinaryMessage message(Registry());
  rpc::InMemoryChannel unused([](rpc::ByteView) { return rpc::Bytes(); });
  const auto proxy = Registry().CreateProxy(kInterfaceGuid, message, unused);
  EXPECT_EQ(proxy->GetInterfaceName(), "VexService");
  EXPECT_NE(dynamic_cast<IVexService*>(proxy.get()), nullptr);
}

// A request carrying only the authentication code, so the dispatch tests can vary the interface
// and operation names freely.
rpc::Bytes RawRequest(std::string_view interface_name, std::string_view operation) {
  rpc::BinaryMessage message(Registry());
  message.Initialize(rpc::MessageKind::Request, interface_name, operation).WriteString("aAuthenticationCode", "t");
  return message.Finish();
}

// Reading a response that carries a server error throws ServerException, whose text is returned; a
// normal answer yields "answered " plus the response's message name.
std::string ServerTextFor(const rpc::Bytes& request) {
  testing::EchoService echo;
  rpc::BinaryMessage answer(Registry());
  try {
    answer.Read(testing::ServeRequest(echo, request));
  } catch (const rpc::ServerException& e) {
    return e.ServerMessage();
  }
  return "answered " + answer.MessageName();
}

TEST(Dispatch, UnknownOperationIsAnsweredWithItsError) {
  EXPECT_EQ(ServerTextFor(RawRequest("VexService", "DropDatabase")),
            "Unknown method DropDatabase for interface VexService");
}

TEST(Dispatch, InterfaceNameIsMatchedWithoutRegardToCase) {
  // "vexservice" still reaches the service, while an unknown name and an empty name each get their
  // own message.
  EXPECT_EQ(ServerTextFor(RawRequest("vexservice", "CheckMail")), "answered CheckMailResponse");
  EXPECT_EQ(ServerTextFor(RawRequest("Other", "CheckMail")), "Class factory for interface Other not found");
  EXPECT_EQ(ServerTextFor(RawRequest("", "CheckMail")), "The message does not have an interface name");
}

TEST(Dispatch, TruncatedParametersAreAnsweredWithAStreamError) {
  rpc::BinaryMessage message(Registry());
  message.Initialize(rpc::MessageKind::Request, "VexService", "CloseHelpcall").WriteString("aAuthenticationCode", "t");
  // CloseHelpcall expects a four-byte parameter after the code; the request ends right after the
  // string, so the reader finds 0 of the 4 bytes it needs.
  EXPECT_EQ(ServerTextFor(message.Finish()), "Unexpected end of stream: 4 bytes needed, 0 left");
}

TEST(Dispatch, UnknownClassInAParameterIsAnsweredWithItsError) {
  rpc::BinaryMessage message(Registry());
  rpc::ValueWriter& writer = message.Initialize(rpc::MessageKind::Request, "VexService", "CreateUser");
  writer.WriteString("aAuthenticationCode", "t");
  // A TShare is written where the operation declares a TUser; the reader checks the class name in
  // the stream against the declared one.
  const TShare wrong;
  writer.WriteStruct("aUser", &wrong);
  EXPECT_EQ(ServerTextFor(message.Finish()), "Unexpected class \"TShare\" in stream where \"TUser\" is expected");
}

}  // namespace
}  // namespace vex::contract
