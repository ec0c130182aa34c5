#include "platform/host/http_host.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/host/extension_library.h"
#include "platform/host/tests/own_network.h"
#include "platform/host/tests/raw_client.h"
#include "platform/host/tests/self_signed_certificate.h"
#include "platform/host/tests/served_library.h"
#include "platform/rpc/http_channel.h"
#include "platform/rpc/tests/peak_memory.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::host {
namespace {

using vex::testing::TempFolder;

// The echo library served over 127.0.0.1 on a free port for one test.
class ServedEcho : public testing::ServedLibrary {
 public:
  explicit ServedEcho(const HostSettings& settings = {}) : ServedLibrary(VEX_ECHO_EXTENSION, settings) {}

  // Waits up to ten seconds for a "/slow" call to have reached the library; whether one did.
  bool SlowCallRuns() const {
    const std::string marker = Folder().Path() + "slow";
    for (int step = 0; step < 1000 && !std::filesystem::exists(marker); ++step)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(marker);
  }
};

using testing::Connect;
using testing::ReceiveUntil;
using testing::SendAll;

std::string PostHeader(std::string_view framing, std::string_view path_info = "/BIN") {
  return "POST /VexServer.dll" + std::string(path_info) +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n" + std::string(framing) + "\r\n\r\n";
}

std::string Chunk(std::string_view data) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + std::string(data) + "\r\n";
}

int CallsSeen(httplib::Client& client) {
  auto answer = client.Post("/VexServer.dll/BIN", "", "application/octet-stream");
  return std::stoi(answer->get_header_value("X-Calls"));
}

TEST(HttpHost, HandsTheRequestToTheLibraryWithItsPathInfo) {
  HostSettings settings;
  settings.max_request_bytes = std::size_t{3} << 20;
  ServedEcho served(settings);
  auto client = served.Client();
  auto answer = client.Post("/site/VexServer.dll/BIN?trace=1", "message bytes", "application/x-vex");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "message bytes");
  EXPECT_EQ(answer->get_header_value("Content-Type"), "application/x-vex");
  EXPECT_EQ(answer->get_header_value("X-Path-Info"), "/BIN");
  EXPECT_EQ(answer->get_header_value("X-Query"), "trace=1");
  EXPECT_EQ(answer->get_header_value("X-Remote"), "127.0.0.1");
  EXPECT_EQ(answer->get_header_value("X-Data-Folder"), served.Folder().Path());
  EXPECT_EQ(answer->get_header_value("X-Max-Request"), "3145728") << "the library reads what the host passes on";
  EXPECT_FALSE(answer->has_header("X-Second")) << "a second answer must be refused";
}

TEST(HttpHost, KeepsBinaryBodiesIntact) {
  ServedEcho served;
  auto client = served.Client();
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  auto answer = client.Post("/VexServer.dll/SOAP", bytes, "application/octet-stream");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, bytes);
  EXPECT_EQ(answer->get_header_value("X-Path-Info"), "/SOAP");
}

TEST(HttpHost, PathsWithoutTheLibraryAndOtherMethodsMakeNoCall) {
  ServedEcho served;
  auto client = served.Client();
  int before = CallsSeen(client);
  EXPECT_EQ(client.Post("/BIN", "x", "text/plain")->status, 404);
  EXPECT_EQ(client.Post("/site/Other.dll/BIN", "x", "text/plain")->status, 404);
  EXPECT_EQ(client.Get("/VexServer.dll/BIN")->status, 404);
  EXPECT_EQ(CallsSeen(client), before + 1);
}

// The status code of the answer to `body` posted with a length or in one chunk.
std::string StatusOfPost(int port, bool chunked, const std::string& body, std::string_view path_info = "/BIN") {
  int sock = Connect(port);
  bool sent = chunked ? SendAll(sock, PostHeader("Transfer-Encoding: chunked", path_info) + Chunk(body) + "0\r\n\r\n")
                      : SendAll(sock, PostHeader("Content-Length: " + std::to_string(body.size()), path_info) + body);
  std::string answer = sent ? ReceiveUntil(sock, "\r\n") : "";
  close(sock);
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? answer.substr(9, 3) : answer;
}

// The whole answer to `body` posted with a length on a connection of its own, read to its close.
std::string AnswerToPost(int port, const std::string& body, std::string_view path_info) {
  const int sock = Connect(port);
  const bool sent =
      SendAll(sock, PostHeader("Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close", path_info) + body);
  std::string answer = sent ? ReceiveUntil(sock, "\r\n\r\n\r\n") : "";
  close(sock);
  return answer;
}

TEST(HttpHost, RefusesABodyOverTheLimitWithoutACallWhateverItsFraming) {
  HostSettings settings;
  settings.max_request_bytes = 16;
  ServedEcho served(settings);
  auto client = served.Client();
  int before = CallsSeen(client);
  for (bool chunked : {false, true}) {
    EXPECT_EQ(StatusOfPost(served.Port(), chunked, std::string(17, 'x')), "413")
        << (chunked ? "chunked" : "with a length");
    EXPECT_EQ(StatusOfPost(served.Port(), chunked, std::string(16, 'x')), "200")
        << (chunked ? "chunked" : "with a length");
  }
  EXPECT_EQ(CallsSeen(client), before + 3);
}

// The library may hold a request to far less than the host's limit once the body's first bytes
// tell what it is ("/small": 1 KiB): the request is then refused as soon as its declared or
// received length passes that, without reading the rest and without a call.
TEST(HttpHost, RefusesABodyOverTheLibrarysLimitAsSoonAsItsFirstBytesTell) {
  ServedEcho served;
  auto client = served.Client();
  const int before = CallsSeen(client);
  EXPECT_EQ(StatusOfPost(served.Port(), false, std::string(1024, 'x'), "/small"), "200");
  EXPECT_EQ(StatusOfPost(served.Port(), true, std::string(1025, 'x'), "/small"), "413");
  EXPECT_EQ(StatusOfPost(served.Port(), false, "abc", "/small"), "200");  // too short to tell
  int sock = Connect(served.Port());
  const std::string piece(size_t{64} << 10, 'x');
  bool sending = SendAll(sock, PostHeader("Content-Length: 62914560", "/small"));
  for (int i = 0; sending && i < 960; ++i) sending = SendAll(sock, piece);  // up to 60 MiB
  EXPECT_FALSE(sending) << "the host read a body of 60 MiB";
  const std::string answer = ReceiveUntil(sock, "bytes");
  close(sock);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\n" + std::string(rpc::kRequestLimitHeader) + ": 1024\r\n"), std::string::npos)
      << "the most the host takes, for the client to tell: " << answer;
  EXPECT_EQ(CallsSeen(client), before + 3);
}

// The mark of a 503 for too many large requests, for the client to tell.
const std::string kMarkedBusy =
    "\r\n" + std::string(rpc::kRefusalHeader) + ": " + std::string(rpc::kRefusedBusy) + "\r\n";

// The bodies of requests without a session ("/small", which the library judges once 4 bytes are
// there) share one budget, the host's limit (4 KiB here): a request that would pass it, by its
// declared length or by a chunk, is refused with 503 before the rest is read, while a request with
// a session is read whatever the others hold; once one ends, its place is free.
TEST(HttpHost, BodiesWithoutASessionShareABudgetBeyondWhichTheyAreRefused) {
  HostSettings settings;
  settings.max_request_bytes = 4096;
  settings.minimum_body_rate = 0;  // the holders wait for their turn however slow the machine
  ServedEcho served(settings);
  auto client = served.Client();
  const int before = CallsSeen(client);
  // Five declare 1 KiB each, each from an address of its own (one address holds a share only):
  // whichever four come first hold the budget whole, and the fifth is answered at once.
  std::vector<int> holding;
  for (int i = 0; i < 5; ++i) {
    holding.push_back(Connect(served.Port(), 5, ("127.0.0." + std::to_string(11 + i)).c_str()));
    ASSERT_TRUE(SendAll(holding.back(), PostHeader("Content-Length: 1024", "/small") + "head"));
  }
  std::vector<pollfd> polled;
  for (const int sock : holding) polled.push_back({sock, POLLIN, 0});
  ASSERT_EQ(poll(polled.data(), polled.size(), 10'000), 1);
  for (const pollfd& p : polled) {
    if (p.revents == 0) continue;
    const std::string answer = ReceiveUntil(p.fd, "later");
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
    EXPECT_NE(answer.find(kMarkedBusy), std::string::npos) << answer;
    close(p.fd);
    std::erase(holding, p.fd);
  }
  // With the budget held, a body that arrives in chunks is refused at its first chunk.
  const int chunked = Connect(served.Port(), 5, "127.0.0.16");
  SendAll(chunked, PostHeader("Transfer-Encoding: chunked", "/small") + Chunk("head"));
  const std::string refused = ReceiveUntil(chunked, "later");
  close(chunked);
  EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
  auto with_session = client.Post("/VexServer.dll/BIN", std::string(3000, 's'), "text/plain");
  ASSERT_TRUE(with_session);
  EXPECT_EQ(with_session->status, 200);
  EXPECT_EQ(with_session->body.size(), 3000u);
  const int first = holding.front();
  ASSERT_TRUE(SendAll(first, std::string(1020, 'x')));
  EXPECT_EQ(ReceiveUntil(first, "\r\n\r\n").rfind("HTTP/1.1 200", 0), 0u);
  close(first);
  EXPECT_EQ(StatusOfPost(served.Port(), false, std::string(1024, 'y'), "/small"), "200");
  for (std::size_t i = 1; i < holding.size(); ++i) close(holding[i]);
  EXPECT_EQ(CallsSeen(client), before + 4) << "the refused made no call";
}

// Sockets of which exactly one is answered once the host has seen them all: the answer it read.
std::string TheOneAnswered(std::vector<int>& sockets, std::string_view end) {
  std::vector<pollfd> polled;
  for (const int sock : sockets) polled.push_back({sock, POLLIN, 0});
  if (poll(polled.data(), polled.size(), 10'000) != 1) return "";
  for (const pollfd& p : polled) {
    if (p.revents == 0) continue;
    std::erase(sockets, p.fd);
    const std::string answer = ReceiveUntil(p.fd, end);
    close(p.fd);
    return answer;
  }
  return "";
}

// Every body, with a session or without, holds its declared length of one budget, "Body Budget"
// times the host's limit (2 x 4 KiB here) while it is read and served: the request that would pass
// it is refused with 503 before its body is read; a small body is read beside them (its own lane);
// and a place is free once a holder has its answer. (Each of another user and address, which hold
// shares of the budget.)
TEST(HttpHost, TheBodiesInFlightTogetherStayWithinTheirBudget) {
  HostSettings settings;
  settings.max_request_bytes = 4096;
  settings.body_budget = 2;
  settings.minimum_body_rate = 0;  // the holders wait for their turn however slow the machine
  ServedEcho served(settings);
  const std::string body(4096, 'b');
  std::vector<int> holding;
  for (int i = 0; i < 3; ++i) {
    holding.push_back(Connect(served.Port(), 5, ("127.0.0." + std::to_string(21 + i)).c_str()));
    ASSERT_TRUE(SendAll(holding.back(), PostHeader("Content-Length: 4096", "/user" + std::to_string(i + 1)) +
                                            body.substr(0, 100)));
  }
  const std::string refused = TheOneAnswered(holding, "later");
  EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
  EXPECT_NE(refused.find("too many large requests"), std::string::npos) << refused;
  EXPECT_NE(refused.find(kMarkedBusy), std::string::npos) << refused;
  ASSERT_EQ(holding.size(), 2u);
  EXPECT_EQ(StatusOfPost(served.Port(), false, "tiny"), "200") << "a small body waited for the large ones";
  ASSERT_TRUE(SendAll(holding.front(), body.substr(100)));
  EXPECT_EQ(ReceiveUntil(holding.front(), "\r\n\r\n").rfind("HTTP/1.1 200", 0), 0u);
  close(holding.front());
  EXPECT_EQ(StatusOfPost(served.Port(), false, body), "200");
  close(holding.back());
}

// The answer that `sock`, which sent a request, reads first: its status line, or "" when the
// connection was closed without one.
std::string StatusLineOf(int sock) {
  const std::string answer = ReceiveUntil(sock, "\r\n");
  return answer.substr(0, answer.find("\r\n"));
}

// Bodies with a session hold at most a quarter of the budget for all bodies (4 x 4 KiB here) for
// one user, whichever of his sessions sends them, and half for one address: the next of theirs is
// refused with 503 before it is read, while another user's, or another address's, is read; their
// first body may take more, as one whole request.
TEST(HttpHost, AUserAndAnAddressHoldOnlyTheirSharesOfTheBodiesWithASession) {
  HostSettings settings;
  settings.max_request_bytes = 4096;
  settings.minimum_body_rate = 0;
  ServedEcho served(settings);
  struct Body {
    const char* name;
    const char* from;
    const char* path_info;
    std::size_t declared;
    const char* status;  // as its headers end: 100 Continue once it is held
  };
  constexpr const char* kHeld = "HTTP/1.1 100 Continue";
  std::vector<int> holding;
  for (const Body& body : {
           Body{"a user's first body, as large as a request may be", "127.0.0.31", "/user1", 4096, kHeld},
           Body{"his next, from another address", "127.0.0.32", "/user1", 1024, "HTTP/1.1 503 Service Unavailable"},
           Body{"another user's, from the first address", "127.0.0.31", "/user2", 3072, kHeld},
           Body{"a third user's there, past the address's half", "127.0.0.31", "/user3", 2048,
                "HTTP/1.1 503 Service Unavailable"},
           Body{"the third user's from another address", "127.0.0.33", "/user3", 4096, kHeld},
       }) {
    SCOPED_TRACE(body.name);
    const int sock = Connect(served.Port(), 10, body.from);
    ASSERT_TRUE(SendAll(
        sock, PostHeader("Content-Length: " + std::to_string(body.declared) + "\r\nExpect: 100-continue", body.path_info)));
    const std::string head = ReceiveUntil(sock, "\r\n\r\n");
    const std::string status = head.substr(0, head.find("\r\n"));
    EXPECT_EQ(status, body.status);
    if (status != kHeld) {
      close(sock);
      continue;
    }
    // All but its last byte, which makes the answer come.
    ASSERT_TRUE(SendAll(sock, std::string(body.declared - 1, 'b')));
    holding.push_back(sock);
  }
  ASSERT_EQ(holding.size(), 3u);
  ASSERT_TRUE(SendAll(holding.front(), "b"));
  EXPECT_EQ(StatusLineOf(holding.front()), "HTTP/1.1 200 OK");
  close(holding.front());
  EXPECT_EQ(StatusOfPost(served.Port(), false, std::string(1024, 'b'), "/user1"), "200") << "the user's share came back";
  for (std::size_t i = 1; i < holding.size(); ++i) close(holding[i]);
}

// A body without a session must arrive whole within "Sessionless Body Time" (2 s here), however
// steadily it trickles: it is answered 408 saying so; one with a session trickles on at the same pace
// (no least rate here, and no rate for bodies with a session).
TEST(HttpHost, ABodyWithoutASessionIsCutAtItsDeadlineWhileOneWithASessionGoesOn) {
  HostSettings settings;
  settings.minimum_body_rate = 0;
  settings.whole_body_rate = 0;
  settings.sessionless_body_time = std::chrono::seconds(2);
  ServedEcho served(settings);
  constexpr int kBody = 400;
  const int with_session = Connect(served.Port(), 60);
  const int without = Connect(served.Port(), 60);
  ASSERT_TRUE(SendAll(with_session, PostHeader("Content-Length: " + std::to_string(kBody))));
  ASSERT_TRUE(SendAll(without, PostHeader("Content-Length: " + std::to_string(kBody), "/small")));
  // A byte on each every tenth of a second, at most all but the last (40 s), until the one without
  // a session is closed.
  int sent = 0;
  for (pollfd cut{without, POLLIN, 0}; sent < kBody - 1 && poll(&cut, 1, 100) == 0; ++sent) {
    ASSERT_TRUE(SendAll(with_session, "x"));
    SendAll(without, "x");
  }
  const std::string answer = ReceiveUntil(without, "\r\n\r\n\r\n");  // to the close
  EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
  EXPECT_NE(answer.find("did not arrive whole within 2 s"), std::string::npos) << answer;
  EXPECT_LT(sent, kBody - 1) << "the body without a session trickled in for " << sent / 10 << " s";
  close(without);
  ASSERT_TRUE(SendAll(with_session, std::string(static_cast<std::size_t>(kBody - sent), 'x')));
  EXPECT_EQ(ReceiveUntil(with_session, "\r\n\r\n").rfind("HTTP/1.1 200", 0), 0u);
  close(with_session);
}

// A body with a session must keep pace with "Whole Body Rate" (1000 bytes a second here) once its
// first 10 s are over, however steadily it trickles (a byte every tenth of a second, no least rate
// here): as soon as it falls behind (not once its length, 100 s at that rate, would have come), it
// is answered 408 with the rate it had to keep, while one that comes at that rate is read.
TEST(HttpHost, ABodyWithASessionIsAnswered408AsSoonAsItFallsBehindTheWholeBodyRate) {
  HostSettings settings;
  settings.minimum_body_rate = 0;
  settings.whole_body_rate = 1000;
  ServedEcho served(settings);
  constexpr int kBody = 100'000;
  const int trickling = Connect(served.Port(), 60);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(SendAll(trickling, PostHeader("Content-Length: " + std::to_string(kBody))));
  // For 30 s at most.
  int sent = 0;
  for (pollfd cut{trickling, POLLIN, 0}; sent < 300 && poll(&cut, 1, 100) == 0; ++sent) SendAll(trickling, "x");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "cut within its first 10 s";
  const std::string answer = ReceiveUntil(trickling, "\r\n\r\n\r\n");  // to the close
  close(trickling);
  EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\n" + std::string(rpc::kLeastBodyRateHeader) + ": 1000\r\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("slower than 1000 bytes a second (\"Whole Body Rate\")"), std::string::npos) << answer;
  EXPECT_EQ(StatusOfPost(served.Port(), false, std::string(kBody, 'x'), "/user2"), "200");
}

// A connection from `from` that opened a body of 1 MiB to `path_info` and waits for 100 Continue.
int OpenMebibyteBody(int port, const char* path_info, const char* from = "127.0.0.1") {
  const int sock = Connect(port, 60, from);
  SendAll(sock, PostHeader("Content-Length: 1048576\r\nExpect: 100-continue", path_info));
  return sock;
}

// Four users from two addresses hold the whole budget for bodies (4 x 1 MiB here) with bodies that
// trickle in above the least rate (110 bytes a tenth of a second), while the large requests of an
// administrator and of a caller without a session are refused. As each falls behind "Whole Body
// Rate" it is answered 408, and its user, opening another at once, is refused for a while: the
// others' large requests are read again.
TEST(HttpHost, FourUsersReopeningSlowBodiesCannotKeepOtherLargeRequestsOut) {
  HostSettings settings;
  settings.max_request_bytes = std::size_t{1} << 20;
  ServedEcho served(settings);
  struct User {
    const char* path_info;
    const char* from;
    int sock = -1;
  };
  std::vector<User> trickling = {
      {"/user1", "127.0.0.41"}, {"/user2", "127.0.0.41"}, {"/user3", "127.0.0.42"}, {"/user4", "127.0.0.42"}};
  for (User& user : trickling) {
    user.sock = OpenMebibyteBody(served.Port(), user.path_info, user.from);
    ASSERT_EQ(ReceiveUntil(user.sock, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n") << user.path_info;
  }
  const std::string large(200'000, 'a');
  EXPECT_EQ(StatusOfPost(served.Port(), false, large, "/user9"), "503") << "the four left room";
  EXPECT_EQ(StatusOfPost(served.Port(), false, large, "/undecided"), "503") << "the four left room";
  const std::string piece(110, 'x');
  for (int round = 0; round < 300 && !trickling.empty(); ++round) {  // 30 s at most
    std::vector<pollfd> polled;
    for (const User& user : trickling) polled.push_back({user.sock, POLLIN, 0});
    if (poll(polled.data(), polled.size(), 100) == 0) {
      for (const User& user : trickling) SendAll(user.sock, piece);
      continue;
    }
    for (const pollfd& p : polled) {
      if (p.revents == 0) continue;
      const auto user = std::find_if(trickling.begin(), trickling.end(), [&](const User& u) { return u.sock == p.fd; });
      SCOPED_TRACE(user->path_info);
      const std::string cut = ReceiveUntil(p.fd, "\r\n\r\n\r\n");  // to the close
      close(p.fd);
      EXPECT_EQ(cut.rfind("HTTP/1.1 408", 0), 0u) << cut;
      EXPECT_NE(cut.find("slower than 65536 bytes a second"), std::string::npos) << cut;
      const int again = OpenMebibyteBody(served.Port(), user->path_info, user->from);
      const std::string refused = ReceiveUntil(again, "\r\n\r\n\r\n");
      close(again);
      EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
      EXPECT_NE(refused.find("came too slowly"), std::string::npos) << refused;
      trickling.erase(user);
    }
  }
  EXPECT_TRUE(trickling.empty()) << trickling.size() << " bodies trickled on for 30 s";
  for (const User& user : trickling) close(user.sock);
  EXPECT_EQ(StatusOfPost(served.Port(), false, large, "/user9"), "200");
  EXPECT_EQ(StatusOfPost(served.Port(), false, large, "/undecided"), "200");
}

// The answer to a large request of `path_info`'s once the bodies before it have left it room,
// the host having seen them go.
std::string AnswerOnceThereIsRoom(int port, const std::string& body, std::string_view path_info) {
  std::string answer;
  for (int i = 0; i < 1000 && (answer = AnswerToPost(port, body, path_info)).find("too many large requests") !=
                                  std::string::npos;
       ++i) {
  }
  return answer;
}

// A user whose body ends before it is whole is paused where the host would have cut it: once it
// fell behind "Whole Body Rate" after its first 10 s (here a body left to trickle until the host
// closes it, a second past its deadline). One left in its first seconds behind that rate since its
// first byte, as a cancelled send or a dropped connection leaves it, is forgiven once, not twice
// within the pause (a user opening such bodies again would hold the budget as well); one sent at
// full speed costs nothing, however often.
TEST(HttpHost, AUserIsPausedOnlyForABodyTheHostWouldHaveCut) {
  HostSettings settings;
  settings.max_request_bytes = std::size_t{1} << 20;
  ServedEcho served(settings);
  struct Left {
    const char* name;
    const char* path_info;
    std::size_t sent;
    bool until_closed;  // the client sends nothing more until the host closes the connection
    const char* next;   // what the user's next large request is answered
  };
  const std::string large(200'000, 'a');
  constexpr std::size_t kAllButOne = (std::size_t{1} << 20) - 1;
  for (const Left& left : {Left{"left in its first seconds", "/user1", 0, false, "HTTP/1.1 200"},
                           Left{"left at full speed", "/user2", kAllButOne, false, "HTTP/1.1 200"},
                           Left{"left at full speed again", "/user2", kAllButOne, false, "HTTP/1.1 200"},
                           Left{"left in its first seconds again", "/user1", 0, false, "came too slowly"},
                           Left{"another user's left in its first seconds", "/user2", 0, false, "HTTP/1.1 200"},
                           Left{"trickled until closed", "/user3", 1000, true, "came too slowly"}}) {
    SCOPED_TRACE(left.name);
    const int sock = OpenMebibyteBody(served.Port(), left.path_info);
    ASSERT_EQ(ReceiveUntil(sock, "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(SendAll(sock, std::string(left.sent, 'b')));
    if (left.until_closed) {
      EXPECT_EQ(ReceiveUntil(sock, "\r\n"), "") << "closed unanswered";
    }
    close(sock);
    // The user's share holds his next body out until the host has seen the first go.
    const std::string next = AnswerOnceThereIsRoom(served.Port(), large, left.path_info);
    EXPECT_NE(next.find(left.next), std::string::npos) << next.substr(0, 300);
  }
}

// Users `first` to `last` each open a 1 MiB body and leave it in its first seconds, 32 at once: a
// body the host has no room for yet is opened again with the next ones.
void LeaveMebibyteBodies(int port, std::uint64_t first, std::uint64_t last) {
  std::vector<std::uint64_t> users;
  for (std::uint64_t user = last; user >= first; --user) users.push_back(user);
  while (!users.empty()) {
    std::vector<std::pair<std::uint64_t, int>> opened;
    for (; !users.empty() && opened.size() < 32; users.pop_back())
      opened.emplace_back(users.back(), OpenMebibyteBody(port, ("/user" + std::to_string(users.back())).c_str()));
    for (const auto& [user, sock] : opened) {
      const std::string answer = ReceiveUntil(sock, "\r\n\r\n");
      close(sock);
      if (answer == "HTTP/1.1 100 Continue\r\n\r\n") continue;
      ASSERT_NE(answer.find(std::string(rpc::kRefusalHeader) + ": busy\r\n"), std::string::npos) << answer;
      users.push_back(user);
    }
  }
}

// A user paused stays paused however many bodies other users leave meanwhile, more than the host
// remembers users: each forgiven once, they make room for one another, never free him.
TEST(HttpHost, AUserPausedStaysPausedWhateverBodiesOtherUsersLeave) {
  HostSettings settings;
  settings.max_request_bytes = std::size_t{1} << 20;
  settings.body_budget = 32;
  ServedEcho served(settings);
  for (int i = 0; i < 2; ++i) LeaveMebibyteBodies(served.Port(), 1, 1);
  LeaveMebibyteBodies(served.Port(), 2, BodyBudget::kPausedHoldersAtMost + 64);
  const std::string next = AnswerOnceThereIsRoom(served.Port(), std::string(200'000, 'a'), "/user1");
  EXPECT_NE(next.find("came too slowly"), std::string::npos) << next.substr(0, 300);
}

// A client that writes its whole body before it reads (no Expect: 100-continue) reads the refusal
// of a body over the host's limit (1 MiB here), refused as the headers end, and of one over the
// library's limit ("/small"), refused at its first bytes: the host shuts its sending half and drops
// the rest, rather than close the connection under the client. Raw, and as cpp-httplib sends.
TEST(HttpHost, ARefusalReachesAClientThatSendsItsWholeBodyFirst) {
  HostSettings settings;
  settings.max_request_bytes = std::size_t{1} << 20;
  ServedEcho served(settings);
  const std::string body(std::size_t{12} << 20, 'x');  // more than the sockets' buffers hold
  for (const char* path_info : {"/BIN", "/small"}) {
    SCOPED_TRACE(path_info);
    const int sock = Connect(served.Port(), 30);
    EXPECT_TRUE(SendAll(sock, PostHeader("Content-Length: " + std::to_string(body.size()), path_info) + body));
    const std::string answer = ReceiveUntil(sock, "bytes");
    close(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    auto client = served.Client();
    const auto posted = client.Post("/VexServer.dll" + std::string(path_info), body, "text/plain");
    ASSERT_TRUE(posted) << httplib::to_string(posted.error());
    EXPECT_EQ(posted->status, 413);
  }
}

// A body whose first bytes tell the library nothing yet is shown to it again as it grows, each
// time from its start: sent in small pieces, a 1 MiB body costs the library a few times its
// length, not its length once a piece (which was 3 s of a core for a SOAP head of small elements).
TEST(HttpHost, AHeadThatTellsNothingYetIsJudgedAgainAsItGrowsNotAtEveryPiece) {
  ServedEcho served;
  constexpr std::size_t kBody = std::size_t{1} << 20;
  const int sock = Connect(served.Port());
  bool sending = SendAll(sock, PostHeader("Content-Length: " + std::to_string(kBody), "/undecided"));
  const std::string piece(1024, 'x');
  for (std::size_t sent = 0; sending && sent < kBody; sent += piece.size()) sending = SendAll(sock, piece);
  ASSERT_TRUE(sending);
  const std::string answer = ReceiveUntil(sock, "\r\n\r\n");
  close(sock);
  ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  const std::size_t at = answer.find("X-Judged-Bytes: ");
  ASSERT_NE(at, std::string::npos) << answer;
  EXPECT_LE(std::stoull(answer.substr(at + 16)), 6 * kBody);
}

TEST(HttpHost, LibraryFailureWithoutAnAnswerIs500) {
  ServedEcho served;
  auto answer = served.Client().Post("/VexServer.dll/fail", "x", "text/plain");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 500);
}

TEST(HttpHost, ServesSixteenClientsAtOnce) {
  ServedEcho served;
  constexpr int kClients = 16;
  constexpr int kCallsEach = 20;
  std::vector<int> good(kClients, 0);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      auto client = served.Client();
      client.set_keep_alive(true);
      for (int i = 0; i < kCallsEach; ++i) {
        std::string body = std::to_string(c) + ":" + std::to_string(i);
        auto answer = client.Post("/VexServer.dll/BIN", body, "text/plain");
        if (answer && answer->status == 200 && answer->body == body) ++good[c];
      }
    });
  }
  for (auto& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(good[c], kCallsEach) << "client " << c;
}

// Two requests written one after the other on one TCP connection both get answers.
TEST(HttpHost, KeepsTheConnectionAlive) {
  ServedEcho served;
  int sock = Connect(served.Port());
  const std::string request = PostHeader("Content-Length: 4") + "ping";
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(SendAll(sock, request)) << "round " << round;
    std::string answer = ReceiveUntil(sock, "\r\n\r\nping");
    ASSERT_NE(answer.find("\r\n\r\nping"), std::string::npos) << "connection closed in round " << round;
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_EQ(answer.find("Connection: close"), std::string::npos);
  }
  close(sock);
}

TEST(HttpHost, HandsAChunkedBodyToTheLibraryWhole) {
  ServedEcho served;
  int sock = Connect(served.Port());
  ASSERT_TRUE(SendAll(sock, PostHeader("Transfer-Encoding: chunked") + Chunk("pi") + Chunk("ng") + "0\r\n\r\n"));
  std::string answer = ReceiveUntil(sock, "\r\n\r\nping");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\n\r\nping"), std::string::npos) << answer;
  close(sock);
}

// The body is counted as it arrives: the host stops reading at the limit, answers 413 and
// closes, holding no more than the limit in memory.
TEST(HttpHost, CutsAChunkedBodyOffAtTheLimit) {
  HostSettings settings;
  settings.max_request_bytes = size_t{1} << 20;
  ServedEcho served(settings);
  auto client = served.Client();
  int before = CallsSeen(client);
  rpc::testing::ResetPeakMemory();
  const size_t peak_before = rpc::testing::PeakMemory();
  int sock = Connect(served.Port());
  const std::string chunk = Chunk(std::string(size_t{64} << 10, 'x'));
  bool sending = SendAll(sock, PostHeader("Transfer-Encoding: chunked"));
  for (int i = 0; sending && i < 1024; ++i) sending = SendAll(sock, chunk);  // up to 64 MiB
  EXPECT_FALSE(sending) << "the host read a 64 MiB body";
  std::string answer = ReceiveUntil(sock, "bytes");
  close(sock);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos);
  EXPECT_LT(rpc::testing::PeakMemory() - peak_before, size_t{24} << 20);
  EXPECT_EQ(CallsSeen(client), before + 1);
}

// A request whose framing a proxy before the host could read otherwise is refused with 400 and
// its connection closed, before any call.
struct Smuggling {
  const char* name;
  std::string request;
};

class RequestSmuggling : public ::testing::TestWithParam<Smuggling> {};

TEST_P(RequestSmuggling, IsRefusedWith400AndTheConnectionClosed) {
  ServedEcho served;
  auto client = served.Client();
  const int before = CallsSeen(client);
  int sock = Connect(served.Port());
  ASSERT_TRUE(SendAll(sock, GetParam().request));
  const std::string answer = ReceiveUntil(sock, "\r\n\r\n\r\n");  // reads to the close
  close(sock);
  EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << answer;
  EXPECT_EQ(answer.find("HTTP/1.1 200"), std::string::npos) << "a hidden request was answered: " << answer;
  EXPECT_EQ(CallsSeen(client), before + 1);
}

const std::string kHidden = "POST /VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 6\r\n\r\nhidden";

INSTANTIATE_TEST_SUITE_P(
    Framings, RequestSmuggling,
    ::testing::Values(
        Smuggling{"LengthAndChunked", PostHeader("Content-Length: 5\r\nTransfer-Encoding: chunked") + "0\r\n\r\n" + kHidden},
        Smuggling{"ChunkedAndLength", PostHeader("Transfer-Encoding: chunked\r\nContent-Length: 5") + "0\r\n\r\n" + kHidden},
        Smuggling{"TwoLengths", PostHeader("Content-Length: 4\r\nContent-Length: " + std::to_string(4 + kHidden.size())) + "ping" + kHidden},
        Smuggling{"SpaceBeforeColon", PostHeader("Content-Length : 4") + "ping" + kHidden},
        Smuggling{"TabBeforeColon", PostHeader("Transfer-Encoding\t: chunked\r\nContent-Length: 4") + "ping"},
        Smuggling{"FoldedLine", PostHeader("X-Note: one\r\n two words\r\nContent-Length: 4") + "ping"},
        Smuggling{"FoldedLength", PostHeader("Content-Length:\r\n " + std::to_string(kHidden.size())) + kHidden},
        Smuggling{"LengthFoldedOnward", PostHeader("Content-Length: 4\r\n 0") + "ping" + kHidden},
        Smuggling{"FoldedChunkedBesideLength", PostHeader("Content-Length: 4\r\nTransfer-Encoding:\r\n\tchunked") + "ping"}),
    [](const auto& info) { return std::string(info.param.name); });

// One address holds only so many connections; another address is served all the same.
TEST(HttpHost, BoundsTheConnectionsOfOneAddress) {
  HostSettings settings;
  settings.connections_per_address = 4;
  ServedEcho served(settings);
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) held.push_back(Connect(served.Port(), 5, "127.0.0.3"));
  int extra = Connect(served.Port(), 5, "127.0.0.3");
  ASSERT_TRUE(SendAll(extra, PostHeader("Content-Length: 4") + "more"));
  EXPECT_EQ(ReceiveUntil(extra, "more"), "") << "a fifth connection of one address was served";
  close(extra);
  int other = Connect(served.Port(), 5, "127.0.0.4");
  ASSERT_TRUE(SendAll(other, PostHeader("Content-Length: 5") + "other"));
  EXPECT_EQ(ReceiveUntil(other, "\r\n\r\nother").rfind("HTTP/1.1 200", 0), 0u);
  close(other);
  for (int sock : held) close(sock);
}

// Connections count by the key of their address, as the body budgets do: the addresses of one IPv6
// /64 hold "Connections Per Address" (4 here) together, and another /64 is served beside them; a
// connection that closes gives its place back. In a network namespace of the test's own, whose
// loopback holds the addresses.
TEST(HttpHost, BoundsTheConnectionsOfOneIpv6NetworkAsOfOneAddress) {
  const std::string server = "2001:db8:0:1::1";
  std::vector<std::string> site;
  for (int i = 0; i < 10; ++i) site.push_back("2001:db8:0:2::" + std::to_string(10 + i));
  const std::string neighbour = "2001:db8:0:3::10";
  std::vector<std::string> addresses = site;
  addresses.push_back(server);
  addresses.push_back(neighbour);
  std::string why_not;
  const bool ran = testing::RunInOwnNetwork(addresses, [&] {
    HostSettings settings;
    settings.connections_per_address = 4;
    settings.minimum_body_rate = 0;  // a connection is held by a body that never comes
    settings.whole_body_rate = 0;
    TempFolder folder;
    ExtensionLibrary library(VEX_ECHO_EXTENSION, folder.Path(), settings.max_request_bytes);
    HttpHost host(settings, library.Entries());
    const int port = host.Start(server, 0);
    // Whether a connection from `from` is served: its request is let send its body.
    const auto held = [&](const std::string& from) {
      const int sock = Connect(port, 10, from.c_str(), server.c_str());
      SendAll(sock, PostHeader("Content-Length: 2\r\nExpect: 100-continue"));
      const bool served = StatusLineOf(sock) == "HTTP/1.1 100 Continue";
      if (!served) close(sock);
      return served ? sock : -1;
    };
    std::vector<int> open;
    for (int i = 0; i < 4; ++i) {
      open.push_back(held(site[static_cast<std::size_t>(i)]));
      ASSERT_GE(open.back(), 0) << site[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 4; i < site.size(); ++i) EXPECT_EQ(held(site[i]), -1) << site[i] << " was served";
    const int other = held(neighbour);
    EXPECT_GE(other, 0) << "another network was refused";
    close(other);
    close(open.front());
    open.erase(open.begin());
    int again = -1;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         again < 0 && std::chrono::steady_clock::now() < end;)
      again = held(site.back());
    EXPECT_GE(again, 0) << "a closed connection kept its place";
    if (again >= 0) close(again);
    for (const int sock : open) close(sock);
  }, why_not);
  if (!ran) GTEST_SKIP() << why_not;
}

// A body (here one without a session) that trickles in slower than the least rate is answered 408
// and its connection closed, and it holds no call while it arrives.
TEST(HttpHost, ClosesAConnectionWhoseBodyTricklesIn) {
  HostSettings settings;
  settings.worker_threads = 1;
  settings.minimum_body_rate = 1024;
  ServedEcho served(settings);
  int sock = Connect(served.Port(), 30);
  ASSERT_TRUE(SendAll(sock, PostHeader("Content-Length: 100000", "/undecided")));
  std::atomic<int> sent = 0;
  std::atomic<bool> answered = false;
  std::thread trickle([&] {
    while (sent < 60 && !answered && send(sock, "x", 1, MSG_NOSIGNAL) == 1) {
      ++sent;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  EXPECT_EQ(served.Client().Post("/VexServer.dll/BIN", "x", "text/plain")->status, 200);
  const std::string answer = ReceiveUntil(sock, "\r\n\r\n\r\n");  // to the close
  answered = true;
  trickle.join();
  EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
  EXPECT_NE(answer.find("slower than 1024 bytes a second (\"Minimum Body Rate\")"), std::string::npos) << answer;
  EXPECT_LT(sent, 60) << "the body trickled for 30 s";
  close(sock);
}

// Idle keep-alive connections hold no worker: with far more of them open than there are
// workers, every one has its answer and the active clients theirs.
TEST(HttpHost, ServesActiveClientsBesideManyIdleKeepAliveConnections) {
  RaiseOpenFileLimit();
  HostSettings settings;
  settings.worker_threads = 8;
  settings.connections_per_address = 0;  // the idle ones all come from this machine
  ServedEcho served(settings);
  constexpr int kIdle = 500;
  std::vector<int> idle;
  const std::string request = PostHeader("Content-Length: 4") + "idle";
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(Connect(served.Port(), 30));
    ASSERT_TRUE(SendAll(idle.back(), request));
  }
  int answered = 0;
  for (int sock : idle) answered += ReceiveUntil(sock, "\r\n\r\nidle").rfind("HTTP/1.1 200", 0) == 0;
  EXPECT_EQ(answered, kIdle);

  constexpr int kActive = 8;
  constexpr int kCallsEach = 20;
  std::vector<int> good(kActive, 0);
  std::vector<std::thread> active;
  for (int c = 0; c < kActive; ++c)
    active.emplace_back([&, c] {
      auto client = served.Client();
      client.set_keep_alive(true);
      for (int i = 0; i < kCallsEach; ++i) {
        auto answer = client.Post("/VexServer.dll/BIN", "active", "text/plain");
        good[c] += answer && answer->status == 200 && answer->body == "active";
      }
    });
  for (auto& thread : active) thread.join();
  for (int c = 0; c < kActive; ++c) EXPECT_EQ(good[c], kCallsEach) << "client " << c;
  for (int sock : idle) close(sock);
}

// 2,000 clients connecting in one burst, each sending its request at once, all get their
// answers; the answers are read only once every connection is open.
TEST(HttpHost, AnswersABurstOfTwoThousandConnections) {
  RaiseOpenFileLimit();
  HostSettings settings;
  settings.connections_per_address = 0;  // the burst all comes from this machine
  ServedEcho served(settings);
  const std::string request = PostHeader("Content-Length: 5") + "burst";
  std::vector<int> burst;
  for (int i = 0; i < 2000; ++i) {
    burst.push_back(Connect(served.Port(), 30));
    ASSERT_TRUE(SendAll(burst.back(), request));
  }
  int answered = 0;
  for (int sock : burst) {
    answered += ReceiveUntil(sock, "\r\n\r\nburst").rfind("HTTP/1.1 200", 0) == 0;
    close(sock);
  }
  EXPECT_EQ(answered, 2000);
}

// A call in progress holds its worker and nothing else: the other clients' calls are answered
// while it runs.
TEST(HttpHost, ASlowCallHoldsOnlyItsWorker) {
  HostSettings settings;
  settings.worker_threads = 2;
  ServedEcho served(settings);
  std::atomic<bool> slow_answered = false;
  std::thread slow([&] {
    auto answer = served.Client().Post("/VexServer.dll/slow", "slow", "text/plain");
    EXPECT_TRUE(answer && answer->status == 200);
    slow_answered = true;
  });
  EXPECT_TRUE(served.SlowCallRuns());
  auto client = served.Client();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(client.Post("/VexServer.dll/BIN", "fast", "text/plain")->status, 200);
  EXPECT_FALSE(slow_answered) << "the fast calls waited for the slow one";
  slow.join();
}

// The worker of a call whose client went away finishes the call and serves the next one.
TEST(HttpHost, AClientLeavingDuringItsCallGivesItsWorkerBack) {
  HostSettings settings;
  settings.worker_threads = 1;
  ServedEcho served(settings);
  int sock = Connect(served.Port());
  ASSERT_TRUE(SendAll(sock, "POST /VexServer.dll/slow HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nbye!"));
  ASSERT_TRUE(served.SlowCallRuns());
  close(sock);
  auto answer = served.Client().Post("/VexServer.dll/BIN", "next", "text/plain");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "next");
}

// A client sending its headers a byte a second holds no worker, and its connection is closed
// once the time for headers has run out, though every byte counts as activity.
TEST(HttpHost, ClosesAConnectionWhoseHeadersTrickleIn) {
  HostSettings settings;
  settings.worker_threads = 1;
  ServedEcho served(settings);
  int sock = Connect(served.Port(), 30);
  const std::string header = PostHeader("X-Trickle: " + std::string(40, 'x'));
  std::atomic<size_t> sent = 0;
  std::thread trickle([&] {
    while (sent < header.size() && send(sock, &header[sent], 1, MSG_NOSIGNAL) == 1) {
      ++sent;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  EXPECT_EQ(served.Client().Post("/VexServer.dll/BIN", "x", "text/plain")->status, 200);
  char byte;
  EXPECT_LE(recv(sock, &byte, 1, 0), 0) << "the connection stayed open";
  trickle.join();
  EXPECT_LT(sent, header.size()) << "the headers arrived whole";
  close(sock);
}

// Stopping while a call runs waits for that call and no longer.
TEST(HttpHost, StopsWhileACallRuns) {
  auto served = std::make_unique<ServedEcho>();
  int sock = Connect(served->Port());
  ASSERT_TRUE(SendAll(sock, "POST /VexServer.dll/slow HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nstop"));
  ASSERT_TRUE(served->SlowCallRuns());
  auto stopping = std::chrono::steady_clock::now();
  served.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
  close(sock);
}

TEST(HttpHost, ServesOverTlsWithTheConfiguredCertificate) {
  TempFolder certificates;
  auto files = testing::WriteSelfSignedCertificate(certificates.Path());
  HostSettings settings;
  settings.certificate_file = files.certificate.string();
  settings.private_key_file = files.private_key.string();
  ServedEcho served(settings);
  httplib::SSLClient client("127.0.0.1", served.Port());
  client.enable_server_certificate_verification(false);
  auto answer = client.Post("/VexServer.dll/BIN", "secret", "text/plain");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->body, "secret");
}

TEST(HttpHost, RefusesTlsFilesThatCannotBeUsed) {
  TempFolder certificates;
  auto files = testing::WriteSelfSignedCertificate(certificates.Path());
  HostSettings only_certificate;
  only_certificate.certificate_file = files.certificate.string();
  EXPECT_THROW(HttpHost(only_certificate, {}), std::runtime_error);
  HostSettings missing_key = only_certificate;
  missing_key.private_key_file = certificates.Path() + "missing.key";
  EXPECT_THROW(HttpHost(missing_key, {}), std::runtime_error);
}

// The worker holding the idle connection lets go at the latest when keep-alive times out.
TEST(HttpHost, StopsWhileAClientHoldsAnIdleConnection) {
  std::optional<httplib::Client> client;
  auto served = std::make_unique<ServedEcho>();
  client.emplace(served->Client());
  client->set_keep_alive(true);
  ASSERT_EQ(client->Post("/VexServer.dll/BIN", "x", "text/plain")->status, 200);
  auto stopping = std::chrono::steady_clock::now();
  served.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(10));
}

TEST(ExtensionLibrary, NamesTheFileThatCannotBeLoaded) {
  try {
    ExtensionLibrary library("/nonexistent/VexServer.so", "/tmp");
    FAIL() << "loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot load /nonexistent/VexServer.so"),
              std::string::npos);
  }
}

TEST(ExtensionLibrary, RefusesALibraryWithoutTheHostExports) {
  try {
    ExtensionLibrary library("libz.so.1", "/tmp");
    FAIL() << "loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "libz.so.1 does not export GetExtensionVersion");
  }
}

}  // namespace
}  // namespace vex::host
