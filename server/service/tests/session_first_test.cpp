// What a caller without a valid session learns and costs, through vexserverd over loopback: the
// token is checked before any other value of the request is read, so every operation answers a
// made-up token with the failed check whatever follows it; an ended session's token is held to
// the size of a request without a session, however many sessions ended since, and a monitor's to
// what its operations need; a refusal names a value by its first characters only; a valid request
// is never refused for compressing well; and neither callers without a session nor a logged-on
// user holding large bodies open keep others' requests out.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "platform/host/http_host.h"
#include "platform/host/tests/raw_client.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/library_channel.h"
#include "platform/rpc/tests/byte_builder.h"
#include "server/dispatch/base64.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/test_cluster.h"
#include "server/token/session_token.h"
#include "server/token/token_key.h"
#include "vex/lib/text.h"
#include "vexlib/definition.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// A token of the right layout that this server never issued.
constexpr std::string_view kMadeUpToken = "1FEFFFF7FFEFFFF7F11111111111100123456789ABCDEF";

struct Operation {
  std::string name;
  bool reports_its_check = false;  // a TResultCode result or out parameter
};

// The contract's operations that take a session token first.
std::vector<Operation> OperationsTakingASession() {
  const rpc::ByteView definition = contract::ServiceDefinition();
  pugi::xml_document document;
  document.load_buffer(definition.data(), definition.size());
  std::vector<Operation> operations;
  for (const pugi::xpath_node& found : document.select_nodes("//Interface/Operations/Operation")) {
    const pugi::xml_node operation = found.node();
    if (std::string_view(operation.child("Parameter").attribute("Name").value()) != "aAuthenticationCode") continue;
    bool reports = std::string_view(operation.attribute("Result").value()) == "TResultCode";
    for (const pugi::xml_node parameter : operation.children("Parameter"))
      reports = reports || std::string_view(parameter.attribute("DataType").value()) == "TResultCode";
    operations.push_back({operation.attribute("Name").value(), reports});
  }
  return operations;
}

std::string SoapRequest(std::string_view operation, std::string_view values) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:" +
         std::string(operation) + " xmlns:NS1=\"urn:VexLib-VexService\">" + std::string(values) +
         "</NS1:" + std::string(operation) + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

class SessionFirst : public ::testing::Test {
 protected:
  httplib::Result Post(const std::string& path_info, const std::string& body, const char* type) {
    httplib::Client client("127.0.0.1", server_.Program().Port());
    client.set_read_timeout(120);
    return client.Post("/VexServer.dll" + path_info, body, type);
  }
  httplib::Result PostSoap(const std::string& body) { return Post("/SOAP", body, "text/xml"); }
  httplib::Result PostBinary(const rpc::Bytes& body) {
    return Post("/BIN", std::string(body.begin(), body.end()), "application/octet-stream");
  }

  ServedServer server_;
};

// Over both channels: a made-up token followed by values that would not read (SOAP: none at all;
// binary: bytes that are no values) is answered as the operation answers a failed check.
TEST_F(SessionFirst, EveryOperationAnswersAMadeUpTokenWithoutReadingWhatFollows) {
  const std::vector<Operation> operations = OperationsTakingASession();
  ASSERT_FALSE(operations.empty());
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    const auto soap = PostSoap(
        SoapRequest(operation.name, "<aAuthenticationCode>" + std::string(kMadeUpToken) + "</aAuthenticationCode>"));
    ASSERT_TRUE(soap);
    EXPECT_EQ(soap->status, 200) << soap->body.substr(0, 600);
    if (operation.reports_its_check) {
      EXPECT_NE(soap->body.find(">VEX_RESULT_AUTHENTICATION_FAILURE<"), std::string::npos) << soap->body.substr(0, 600);
    }

    const auto binary = PostBinary(rpc::testing::ByteBuilder::PlainRequest("VexService", operation.name)
                                       .Str(kMadeUpToken)
                                       .U32(0xFFFFFFFF)
                                       .U32(0xFFFFFFFF));
    ASSERT_TRUE(binary);
    rpc::BinaryMessage answer(contract::Registry());
    try {
      answer.Read(rpc::Bytes(binary->body.begin(), binary->body.end()));
      EXPECT_EQ(answer.MessageName(), operation.name + "Response");
    } catch (const rpc::ServerException& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Field names cannot be probed without a session: whatever the order names, the caller learns
// only that his token failed, be it empty, made up or of a session that was replaced; a
// logged-on caller is told of a wrong field by its first characters, however long the text he
// sent.
TEST_F(SessionFirst, TheOrderOfAListIsLookedAtOnlyAfterTheSessionAndEchoedShort) {
  contract::IVexService& service = server_.Service();
  std::unique_ptr<contract::TUser> replaced;
  std::unique_ptr<contract::TUser> current;
  ASSERT_EQ(service.Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, replaced),
            TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service.Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, current),
            TResultCode::VEX_RESULT_OK);
  for (const std::string& token : {std::string(), std::string(kMadeUpToken), replaced->AuthenticationCode}) {
    SCOPED_TRACE("token \"" + token + "\"");
    std::int32_t total = -1;
    TResultCode code{};
    EXPECT_NO_THROW(service.GetUsers(token, 1, 50, "nosuch", nullptr, total, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
    EXPECT_EQ(total, 0);
  }
  const std::string field = "nosuch" + std::string(std::size_t{1} << 20, 'y');
  try {
    std::int32_t total = 0;
    TResultCode code{};
    service.GetUsers(server_.AdminToken(), 1, 50, field, nullptr, total, code);
    ADD_FAILURE() << "the list was ordered by " << field.size() << " bytes";
  } catch (const rpc::ServerException& e) {
    const std::string text = e.ServerMessage();
    EXPECT_LT(text.size(), 200u) << text.substr(0, 300);
    EXPECT_NE(text.find("nosuchyyyy"), std::string::npos) << text.substr(0, 300);
  }
}

// A binary `list` (GetUsers unless named) with `token` whose order declares `order_bytes`, as a
// client that skips compression writes it, posted with its whole length declared: answers the
// reply's start, and whether the whole body went out before it came.
std::pair<std::string, bool> PostLargeOrder(int port, const std::string& token, std::uint32_t order_bytes,
                                            const char* list = "GetUsers") {
  const rpc::Bytes head =
      rpc::testing::ByteBuilder::PlainRequest("VexService", list).Str(token).U32(1).U32(50).U32(order_bytes);
  const int sock = host::testing::Connect(port, 60);
  bool sent = host::testing::SendAll(sock, "POST /VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                               std::to_string(head.size() + order_bytes) + "\r\n\r\n" +
                                               std::string(head.begin(), head.end()));
  const std::string piece(64 << 10, 'o');
  for (std::size_t left = order_bytes; sent && left > 0; left -= std::min(left, piece.size()))
    sent = host::testing::SendAll(sock, std::string_view(piece).substr(0, std::min(left, piece.size())));
  const std::string answer = host::testing::ReceiveUntil(sock, "\r\n\r\n");
  close(sock);
  return {answer, sent};
}

// A token of a session that has ended (replaced by a later logon, or no longer the one the
// database holds, as after a logon through another server) is held to the size of a request
// without a session, refused before its body is read, once the server has seen it end; the
// current session's request is read whole.
TEST_F(SessionFirst, AnEndedSessionIsHeldToTheSizeOfARequestWithoutOne) {
  contract::IVexService& service = server_.Service();
  std::unique_ptr<contract::TUser> replaced;
  std::unique_ptr<contract::TUser> current;
  std::unique_ptr<contract::TUser> elsewhere;
  for (auto* user : {&replaced, &current})
    ASSERT_EQ(service.Logon(contract::TSessionType::stWindows, kAdminName, kAdminPassword, 0, *user),
              TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service.Logon(contract::TSessionType::stSOAP, kAdminName, kAdminPassword, 0, elsewhere),
            TResultCode::VEX_RESULT_OK);
  QueryValue(server_.Catalog(), "UPDATE qmUserConfigs SET SOAPSession = SOAPSession # 1 WHERE ProfileId = " +
                                    std::to_string(elsewhere->Id) + " RETURNING 1");
  std::int32_t total = 0;
  TResultCode code{};
  service.GetUsers(elsewhere->AuthenticationCode, 1, 50, "", nullptr, total, code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);

  constexpr std::uint32_t kLarge = 60u << 20;
  for (const auto& [name, token] : {std::pair{"replaced", replaced->AuthenticationCode},
                                    std::pair{"no longer in the database", elsewhere->AuthenticationCode}}) {
    SCOPED_TRACE(name);
    const auto [answer, sent_whole] = PostLargeOrder(server_.Program().Port(), token, kLarge);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_FALSE(sent_whole) << "the server read the whole body";
  }
  const auto [answer, sent_whole] = PostLargeOrder(server_.Program().Port(), current->AuthenticationCode, 2u << 20);
  EXPECT_TRUE(sent_whole);
  EXPECT_EQ(answer.rfind("HTTP/1.1 500", 0), 0u) << answer;  // the order names no field
}

// A monitor's code is no secret: its current session earns the full size only for the operations
// monitors use (a list of its networks ordered by 2 MiB is read, to be told the order names no
// field), and any other request of it is held to the size of one without a session, refused
// before its body is read (GetUsers ordered by 60 MB).
TEST(MonitorSession, IsHeldToTheSizeOfTheOperationsMonitorsUse) {
  ServedService served;
  const std::unique_ptr<contract::TMonitorUser> monitor = MonitorLogon(served.Service(), MonitoredNetwork(served));
  const auto [refused, sent_whole] = PostLargeOrder(served.Host().Port(), monitor->AuthenticationCode, 60u << 20);
  EXPECT_EQ(refused.rfind("HTTP/1.1 413", 0), 0u) << refused;
  EXPECT_FALSE(sent_whole) << "the server read the whole body";
  const auto [read, read_whole] =
      PostLargeOrder(served.Host().Port(), monitor->AuthenticationCode, 2u << 20, "GetNetworks");
  EXPECT_TRUE(read_whole);
  EXPECT_EQ(read.rfind("HTTP/1.1 500", 0), 0u) << read;
}

// Ended tokens are held to the size of a request without a session however many sessions ended
// since: here 66,000 sessions of a monitor found ended by their calls' checks, more than a server
// could once remember, after which an administrator's replaced session and the monitor's replaced
// one still have their 60 MB requests refused before their bodies are read, and the current ones
// are read. (Sessions of the server's own key, as a client replaying old tokens would hold them.)
TEST(EndedSessions, StayHeldAfterManyMoreSessionsEnded) {
  ServedService served;
  contract::IVexService& service = served.Service();
  const std::string network = MonitoredNetwork(served);
  const std::unique_ptr<contract::TMonitorUser> replaced_monitor = MonitorLogon(service, network);
  const std::unique_ptr<contract::TMonitorUser> monitor = MonitorLogon(service, network);
  const std::unique_ptr<contract::TUser> replaced_admin = served.LogOn(kAdminName, kAdminPassword);
  const std::unique_ptr<contract::TUser> admin = served.LogOn(kAdminName, kAdminPassword);

  constexpr int kEnded = 66'000;
  constexpr int kClients = 4;
  const TokenKey key = LoadOrCreateTokenKey(served.Host().Folder().Path());
  std::atomic<int> refused = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      rpc::LibraryChannel channel(VEX_SERVICE_LIBRARY);
      rpc::BinaryMessage message(contract::Registry());
      const std::unique_ptr<contract::IVexService> client = contract::CoVexService::Create(message, channel);
      contract::TUserAccess access;
      access.AddItem(contract::TModuleCode::modMonitor);
      for (int number = c; number < kEnded; number += kClients) {
        const std::string token =
            BuildSessionToken(key, contract::TSessionType::stMonitor, monitor->Id, 1'000'000 + number, access);
        if (client->LogMonitorEvent(token, nullptr) == TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE) ++refused;
      }
    });
  for (std::thread& client : clients) client.join();
  ASSERT_EQ(refused, kEnded);

  for (const auto& [name, token] : {std::pair{"the administrator's replaced session", replaced_admin->AuthenticationCode},
                                    std::pair{"the monitor's replaced session", replaced_monitor->AuthenticationCode}}) {
    SCOPED_TRACE(name);
    const auto [answer, sent_whole] = PostLargeOrder(served.Host().Port(), token, 60u << 20,
                                                     token == replaced_admin->AuthenticationCode ? "GetUsers" : "GetNetworks");
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_FALSE(sent_whole) << "the server read the whole body";
  }
  for (const auto& [token, list] : {std::pair{admin->AuthenticationCode, "GetUsers"},
                                    std::pair{monitor->AuthenticationCode, "GetNetworks"}}) {
    const auto [answer, sent_whole] = PostLargeOrder(served.Host().Port(), token, 2u << 20, list);
    EXPECT_TRUE(sent_whole) << list;
    EXPECT_EQ(answer.rfind("HTTP/1.1 500", 0), 0u) << answer;
  }
}

// An operation or interface the service does not have is named by its first characters, over
// SOAP (an operation name of 100,000 characters) and over the binary channel (names of the most
// bytes a message may give them), without a session.
TEST_F(SessionFirst, AnUnknownNameIsEchoedByItsFirstCharacters) {
  const std::string operation = "NoSuch" + std::string(100'000, 'o');
  const auto soap = PostSoap(SoapRequest(operation, ""));
  ASSERT_TRUE(soap);
  EXPECT_EQ(soap->status, 500);
  EXPECT_NE(soap->body.find("Unknown method " + operation.substr(0, lib::kQuotedCharacters) +
                            "... for interface "
                            "VexService"),
            std::string::npos)
      << soap->body.substr(0, 600);
  EXPECT_LT(soap->body.size(), 1000u);

  const std::string name(rpc::ReaderOptions{}.max_name_length, 'n');
  for (const auto& [interface_name, operation_name, text] :
       {std::tuple{std::string("VexService"), name,
                   "Unknown method " + name.substr(0, lib::kQuotedCharacters) + "... for interface VexService"},
        std::tuple{name, std::string("ServerVersion"),
                   "Class factory for interface " + name.substr(0, lib::kQuotedCharacters) + "... not found"}}) {
    const auto binary = PostBinary(rpc::testing::ByteBuilder::PlainRequest(interface_name, operation_name));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->status, 500);
    try {
      rpc::BinaryMessage answer(contract::Registry());
      answer.Read(rpc::Bytes(binary->body.begin(), binary->body.end()));
      ADD_FAILURE() << "no exception answer";
    } catch (const rpc::ServerException& e) {
      EXPECT_EQ(e.ServerMessage(), text);
    }
  }
}

// A template holding a label of a mebibyte of one letter installs over SOAP, which the server
// carries into a compressed binary message of a few kilobytes, and over the binary channel,
// whose client compresses it as much.
TEST_F(SessionFirst, ARequestThatCompressesWellIsNotTakenForABomb) {
  const std::int32_t folder = NewReportFolder(server_.Catalog());
  const std::string label(std::size_t{1} << 20, 'W');
  const std::string json =
      R"j({"format":"vex-report","version":1,"name":"Wide","dataViews":[{"name":"v","sql":"SELECT 1 AS v"}],)j"
      R"j("section":{"dataView":"v","detail":{"height":6,"components":[{"type":"label","text":")j" +
      label + R"j(","width":100,"height":5}]}}})j";
  const rpc::Bytes bytes(json.begin(), json.end());
  const auto soap = PostSoap(SoapRequest(
      "InstallReport", "<aAuthenticationCode>" + server_.AdminToken() + "</aAuthenticationCode><AReport>" +
                           dispatch::EncodeBase64(bytes) + "</AReport><AReportName>Over SOAP</AReportName><AFolderId>" +
                           std::to_string(folder) + "</AFolderId>"));
  ASSERT_TRUE(soap);
  EXPECT_EQ(soap->status, 200) << soap->body.substr(0, 600);
  EXPECT_NE(soap->body.find(">VEX_RESULT_OK<"), std::string::npos) << soap->body.substr(0, 600);

  rpc::Binary report;
  report.data = bytes;
  EXPECT_EQ(server_.Service().InstallReport(server_.AdminToken(), &report, "Over the binary channel", folder),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(QueryValue(server_.Catalog(),
                       "SELECT string_agg(item_name || ':' || length(template), ',' ORDER BY item_name) "
                       "FROM rb_item WHERE folder_id = " +
                           std::to_string(folder)),
            "Over SOAP:" + std::to_string(bytes.size()) + ",Over the binary channel:" + std::to_string(bytes.size()));
}

// Bodies without a session held open for as long as the host lets them (here no least rate and a
// long deadline, as bodies trickled just above that rate were), each sending the start of a
// ServerStatus envelope: from one address they hold only its share of the budget for such bodies
// ("Max Request Size", 64 MiB by default); from many, that budget whole, and with bodies of 64 KiB
// the lane for small ones too. Logons, status queries, portal calls and a logged-on user's large
// call from yet another address are answered all the same.
struct HeldBodies {
  const char* name;
  int addresses;
  int bodies_each;
  std::size_t declared;
  int refused;  // once the host has seen them all
};

void PrintTo(const HeldBodies& held, std::ostream* out) { *out << held.name; }

// The code a call answered, or the failure that reached the client instead.
std::string Answered(const std::function<int()>& call) {
  try {
    return std::to_string(call());
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

// Sends a space more of each body that `sockets` hold open and unanswered, so that the host's
// time-out for a connection gone silent (30 s) ends none of them while a busy machine opens and
// looks at the others.
void TrickleInto(const std::vector<int>& sockets) {
  std::vector<pollfd> polled;
  for (const int sock : sockets) polled.push_back({sock, POLLIN, 0});
  poll(polled.data(), polled.size(), 0);
  for (const pollfd& p : polled)
    if (p.revents == 0) host::testing::SendAll(p.fd, " ");
}

// Waits, a minute at most, until `count` of `sockets` were answered, each with 503, trickling into
// the others meanwhile; answers how many were, leaving the others.
int RefusedAmong(std::vector<int>& sockets, int count) {
  int refused = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       refused < count && std::chrono::steady_clock::now() < end;) {
    TrickleInto(sockets);
    std::vector<pollfd> polled;
    for (const int sock : sockets) polled.push_back({sock, POLLIN, 0});
    if (poll(polled.data(), polled.size(), 1000) <= 0) continue;
    for (const pollfd& p : polled) {
      if (p.revents == 0) continue;
      EXPECT_EQ(host::testing::ReceiveUntil(p.fd, "\r\n").rfind("HTTP/1.1 503", 0), 0u);
      close(p.fd);
      std::erase(sockets, p.fd);
      ++refused;
    }
  }
  return refused;
}

// A user without any right logs on and opens five UpdateData requests declaring 64 MiB each (the
// largest request, his token first) from an address of his own, then trickles into what the
// server holds of them: he holds his share of the budget for bodies with a session, a quarter, so
// one of them, and the rest are refused with 503 before they are read. Meanwhile another user's
// (the administrator's) call of 200 KB and an anonymous caller's are read and answered.
TEST(BodiesWithASessionHeldOpen, LeaveOtherUsersAndAnonymousCallersAnswered) {
  host::HostSettings settings;
  // The held body waits for the others however slow the machine.
  settings.minimum_body_rate = 0;
  settings.whole_body_rate = 0;
  ServedService served(settings);
  const std::unique_ptr<contract::TUser> idle = served.AddUser("Idle Hands", {});
  constexpr std::size_t kBody = std::size_t{64} << 20;
  rpc::testing::ByteBuilder head = rpc::testing::ByteBuilder::PlainRequest("VexService", "UpdateData");
  head.Str(idle->AuthenticationCode).U8(1);
  head.U32(static_cast<std::uint32_t>(kBody - head.bytes().size() - 4));
  std::vector<int> his;
  for (int i = 0; i < 5; ++i) {
    his.push_back(host::testing::Connect(served.Host().Port(), 60, "127.0.1.1"));
    ASSERT_TRUE(host::testing::SendAll(
        his.back(), "POST /VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(kBody) +
                        "\r\n\r\n" + std::string(head.bytes().begin(), head.bytes().end())));
  }
  ASSERT_EQ(RefusedAmong(his, 4), 4);
  ASSERT_EQ(his.size(), 1u);
  const std::string trickle(1100, 'd');
  for (const auto& [caller, token] : {std::pair{"the administrator", served.AdminToken()},
                                      std::pair{"an anonymous caller", std::string()}}) {
    SCOPED_TRACE(caller);
    ASSERT_TRUE(host::testing::SendAll(his.front(), trickle));
    const auto [answer, sent_whole] = PostLargeOrder(served.Host().Port(), token, 200u << 10);
    EXPECT_TRUE(sent_whole);
    EXPECT_EQ(answer.find("HTTP/1.1 503"), std::string::npos) << answer;
    EXPECT_EQ(answer.rfind(token.empty() ? "HTTP/1.1 200" : "HTTP/1.1 500", 0), 0u) << answer;
  }
  EXPECT_TRUE(host::testing::SendAll(his.front(), trickle)) << "the held body was cut";
  close(his.front());
}

class BodiesWithoutASessionHeldOpen : public ::testing::TestWithParam<HeldBodies> {};

TEST_P(BodiesWithoutASessionHeldOpen, LeaveLogonsStatusQueriesPortalCallsAndLoggedOnUsersAnswered) {
  const HeldBodies& bodies = GetParam();
  host::RaiseOpenFileLimit();
  host::HostSettings settings;
  settings.minimum_body_rate = 0;
  settings.sessionless_body_time = std::chrono::minutes(10);
  ServedService served(settings);
  ServiceClient other(served.Host().Url());
  TResultCode history{};
  other->GetSupportHistory(1, "someone@example.org", history);
  const contract::TServerStatus status = other->ServerStatus();

  const std::string start = SoapRequest("ServerStatus", "");
  const std::string head =
      "POST /VexServer.dll/SOAP HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(bodies.declared) +
      "\r\n\r\n" + start.substr(0, start.find("</NS1:")) + std::string(1000, ' ');
  std::vector<int> held;
  for (int a = 0; a < bodies.addresses; ++a) {
    const std::string from = "127.0.1." + std::to_string(1 + a);
    for (int b = 0; b < bodies.bodies_each; ++b) {
      if (held.size() % 256 == 255) TrickleInto(held);
      held.push_back(host::testing::Connect(served.Host().Port(), 60, from.c_str()));
      ASSERT_TRUE(host::testing::SendAll(held.back(), head));
    }
  }
  EXPECT_EQ(RefusedAmong(held, bodies.refused), bodies.refused);

  // Before the logon below, which replaces the administrator's session.
  const auto [answer, sent_whole] = PostLargeOrder(served.Host().Port(), served.AdminToken(), 200u << 10);
  EXPECT_TRUE(sent_whole);
  EXPECT_EQ(answer.rfind("HTTP/1.1 500", 0), 0u) << "a logged-on user's large call: " << answer;

  EXPECT_EQ(Answered([&] { return LogonCode(*other.proxy, kAdminName, kAdminPassword); }), "0");
  EXPECT_EQ(Answered([&] { return int(other->ServerStatus()); }), std::to_string(int(status)));
  EXPECT_EQ(Answered([&] {
              TResultCode code{};
              other->GetSupportHistory(1, "someone@example.org", code);
              return int(code);
            }),
            std::to_string(int(history)));
  for (const int sock : held) close(sock);
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(Sources, BodiesWithoutASessionHeldOpen,
                         ::testing::Values(
                             // Four of a mebibyte make an address's share.
                             HeldBodies{"OneAddress", 1, 65, kMiB, 61}, HeldBodies{"ManyAddresses", 65, 1, kMiB, 1},
                             // The lane holds 1024 of them (16 an address), the budget 1024 more.
                             HeldBodies{"ManyAddressesFillingTheSmallLaneToo", 65, 32, 64 << 10, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::service::testing
