// The server library behind the HTTP host, over real HTTP on 127.0.0.1: the client side is the
// platform's HTTP channel with the generated proxy, as the desktop client uses them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>
#include <vector>

#include "platform/host/tests/served_library.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/http_channel.h"
#include "platform/settings/tests/temp_folder.h"
#include "vex/lib/paths.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"
#include "vexlib/testing/samples.h"

namespace vex::server {
namespace {

using vex::testing::TempFolder;

using HostedLibrary = host::testing::ServedLibrary;

// What one client thread owns: its channel, message and proxy.
struct Client {
  explicit Client(const std::string& url) : channel(url) {}
  // Declared before message and proxy on purpose: members are built in declaration order, and
  // proxy's initialiser passes message and channel to CoVexService::Create, so moving proxy above
  // them would hand it objects not yet constructed.
  rpc::HttpChannel channel;
  rpc::BinaryMessage message{contract::Registry()};
  std::unique_ptr<contract::IVexService> proxy = contract::CoVexService::Create(message, channel);
};

// A ServerVersion request with no arguments, finished into bytes and copied into a std::string
// because httplib's Post takes its body as text.
std::string ServerVersionRequest() {
  rpc::BinaryMessage message(contract::Registry());
  message.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
  rpc::Bytes bytes = message.Finish();
  return std::string(bytes.begin(), bytes.end());
}

// The fixture serves the test library from VEX_TEST_LIBRARY; gtest builds a new fixture for each
// test, so each test constructs its own HostedLibrary.
class HttpEntry : public ::testing::Test {
 protected:
  HostedLibrary served_{VEX_TEST_LIBRARY};
};

// HandleHttpRequest compares path info with lib::SameText, so each spelling reaches ProcessBinary;
// "test service" is what the test library's ServerVersion answers.
TEST_F(HttpEntry, BinInAnyCaseReachesTheService) {
  for (const char* path_info : {"/BIN", "/bin", "/Bin"}) {
    Client client(served_.Url(path_info));
    EXPECT_EQ(client.proxy->ServerVersion(), "test service") << path_info;
  }
}

// An empty body at /BIN holds no message; the dispatcher answers 200 with the service's XML
// description instead, as a zero-length in-process block does.
TEST_F(HttpEntry, AnEmptyPostGetsTheServiceDefinition) {
  auto answer = served_.Client().Post("/VexServer.dll/BIN", "", "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body.rfind("<?xml", 0), 0u);
  EXPECT_NE(answer->body.find("<Library Name=\"VexLib\""), std::string::npos);
}

// The answer names the path by its first characters only, however long it is.
TEST_F(HttpEntry, OtherPathInfoMakesNoServiceCall) {
  // Each path misses "/BIN" and "/SOAP" as a whole: a longer name, no path info at all, an extra
  // segment, and a 2000-character segment that checks the 404 text stays under 200 bytes however
  // long the path it quotes.
  auto client = served_.Client();
  for (const std::string& path : {std::string("/VexServer.dll/BINARY"), std::string("/VexServer.dll"),
                                  std::string("/VexServer.dll/BIN/x"), "/VexServer.dll/" + std::string(2000, 'x')}) {
    auto answer = client.Post(path, ServerVersionRequest(), "application/octet-stream");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404) << path;
    EXPECT_EQ(answer->body.find("test service"), std::string::npos);
    EXPECT_LT(answer->body.size(), 200u) << answer->body;
  }
}

// The test library leaves Diagnose unimplemented, so its answer is an exception message, which
// HandleHttpRequest turns into status 500.
TEST_F(HttpEntry, AnExceptionAnswerIs500AndRaisedOnTheClientWithTheServersText) {
  rpc::BinaryMessage message(contract::Registry());
  message.Initialize(rpc::MessageKind::Request, "VexService", "Diagnose");
  rpc::Bytes request = message.Finish();
  auto raw = served_.Client().Post("/VexServer.dll/BIN", std::string(request.begin(), request.end()),
                                   "application/octet-stream");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 500);

  // The same call through the proxy raises rpc::ServerException, whose what() prefixes the
  // server's own text.
  Client client(served_.Url("/BIN"));
  try {
    client.proxy->Diagnose();
    FAIL() << "no exception";
  } catch (const rpc::ServerException& e) {
    EXPECT_EQ(e.ServerMessage(), "unimplemented Diagnose");
    EXPECT_STREQ(e.what(), "An exception was raised on the server: unimplemented Diagnose");
  }
}

// Each thread builds its own Client, since a Client holds what one thread owns; 16 threads times
// 25 calls gives 400 round trips in parallel.
TEST_F(HttpEntry, SixteenClientThreadsAllSucceed) {
  constexpr int kThreads = 16;
  constexpr int kCallsEach = 25;
  std::vector<int> good(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Client client(served_.Url("/BIN"));
      for (int i = 0; i < kCallsEach; ++i) {
        // The seed t * 100 + i differs for every call of every thread, so answers crossed between
        // threads would show as a wrong MachineName.
        auto audit = std::shared_ptr<contract::TMachineAudit>(
            contract::testing::MakeSampleOf<contract::TMachineAudit>(t * 100 + i, 1));
        const std::string name = audit->MachineName;
        contract::TMachineExistsResult result{};
        // A call counts only if MachineExists returns OK and the audit comes back with the test
        // service's " (seen)" appended to the name it was sent with.
        if (client.proxy->ServerVersion() == "test service" &&
            client.proxy->MachineExists("valid token", audit, result) == contract::TResultCode::VEX_RESULT_OK &&
            audit->MachineName == name + " (seen)")
          ++good[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(good[t], kCallsEach) << "thread " << t;
}

TEST_F(HttpEntry, SoapIsAnsweredAsSoap) {
  const std::string request = R"(<?xml version="1.0"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:v="urn:VexLib-VexService">
  <s:Body><v:ServerVersion/></s:Body></s:Envelope>)";
  auto client = served_.Client();
  // Lower-case "/soap" still takes the SOAP branch, and the answer carries kSoapHeaders' content
  // type.
  auto answer = client.Post("/VexServer.dll/soap", request, "text/xml");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->get_header_value("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_NE(answer->body.find("<Result xsi:type=\"xsd:string\">test service</Result>"), std::string::npos);

  // A truncated envelope cannot be read, so the answer is a SOAP fault with status 500.
  auto fault = client.Post("/VexServer.dll/SOAP", "<s:Envelope", "text/xml");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->status, 500);
  EXPECT_NE(fault->body.find("<SOAP-ENV:Fault>"), std::string::npos);
}

TEST_F(HttpEntry, TheFirstWebRequestStartsTheAgentOnceAndTheHostStopsIt) {
  const std::string agent = "agent.txt";
  // The test library's agent writes agent.txt; loading alone must leave it empty.
  EXPECT_EQ(served_.Folder().ReadFile(agent), "") << "loading starts no agent";
  {
    Client client(served_.Url("/BIN"));
    // Three requests, yet one "started" line: HandleHttpRequest starts the agent through the
    // agent_started_ once-flag.
    for (int i = 0; i < 3; ++i) client.proxy->ServerVersion();
  }
  EXPECT_EQ(served_.Folder().ReadFile(agent), "started\n");
  // Stopping the host terminates the library, whose stop_agent appends "stopped".
  served_.Stop();
  EXPECT_EQ(served_.Folder().ReadFile(agent), "started\nstopped\n");
}

// The "agent-fails" file makes the test library's agent fail, so the first request's agent start
// throws out of HandleHttpRequest; the host answers 500 with that text.
TEST_F(HttpEntry, AnExceptionThatEscapesARequestIsReportedAndAnsweredWith500) {
  served_.Folder().WriteFile("agent-fails", "");
  served_.Folder().WriteFile("settings.ini", "[Settings]\nAdvanced Error Reporting=1\n");
  auto answer = served_.Client().Post("/VexServer.dll/BIN", "", "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 500);
  EXPECT_NE(answer->body.find("the agent cannot start"), std::string::npos);
  // With Advanced Error Reporting set, errors.txt records the failure's text and the request's
  // method, path and caller.
  const std::string report = served_.Folder().ReadFile("errors.txt");
  EXPECT_NE(report.find("the agent cannot start"), std::string::npos);
  EXPECT_NE(report.find("POST /BIN from 127.0.0.1"), std::string::npos);
}

// Same failing agent without the setting: still 500, but errors.txt stays empty.
TEST_F(HttpEntry, WithoutAdvancedErrorReportingAnEscapedExceptionLeavesNoReport) {
  served_.Folder().WriteFile("agent-fails", "");
  auto answer = served_.Client().Post("/VexServer.dll/BIN", "", "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 500);
  EXPECT_EQ(served_.Folder().ReadFile("errors.txt"), "");
}

// VexServer.so itself, with the service layer's objects: it loads, describes its service and
// answers an operation that needs no database.
TEST(HostedServerLibrary, ServesTheServiceObjects) {
  // The real library rather than the test one; its ServerVersion answers the build's file version,
  // which lib::GetFileVersion reads here.
  HostedLibrary served(VEX_SERVER_LIBRARY);
  auto answer = served.Client().Post("/VexServer.dll/BIN", "", "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("<Library Name=\"VexLib\""), std::string::npos);
  std::string version;
  ASSERT_TRUE(lib::GetFileVersion(version));
  Client client(served.Url("/BIN"));
  EXPECT_EQ(client.proxy->ServerVersion(), version);
}

}  // namespace
}  // namespace vex::server
