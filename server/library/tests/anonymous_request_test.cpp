// vexserverd serving VexServer.so, as a program of its own: a request that carries no valid session
// (an operation that takes none, a token that does not check, a path no service answers) is
// refused as soon as its declared length passes "Sessionless Request Size", before its body is
// read, and such requests together hold a bounded amount of memory, so that clients without a
// session cannot make the server hold their bytes.
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/host/tests/raw_client.h"
#include "platform/host/tests/server_process.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/tests/byte_builder.h"
#include "platform/settings/tests/temp_folder.h"
#include "server/token/session_token.h"
#include "vexlib/registry.h"

namespace vex::server {
namespace {

using host::testing::Connect;
using host::testing::ReceiveUntil;
using host::testing::SendAll;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Bytes of a "Vm…" field of the process's status, such as "VmRSS" or "VmHWM" (the peak).
std::size_t MemoryOf(pid_t pid, std::string_view field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(std::string(field) + ":", 0) == 0) {
      std::size_t kilobytes = 0;
      std::istringstream(line.substr(field.size() + 1)) >> kilobytes;
      return kilobytes << 10;
    }
  return 0;
}

// vexserverd on a free loopback port over a data folder holding only `config` as config.ini: no
// database, which a refusal before the body needs none of.
class ServerProgram {
 public:
  explicit ServerProgram(const std::string& config = "")
      : port_(host::testing::FreeLoopbackPort()),
        pid_((folder_.WriteFile("config.ini", config),
              host::testing::StartProgram(VEX_SERVER_PROGRAM,
                                          {"--data", folder_.Path(), "--listen", "127.0.0.1:" + std::to_string(port_)}))) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      try {
        close(Connect(port_));
        return;
      } catch (const std::runtime_error&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  ~ServerProgram() {
    kill(pid_, SIGTERM);
    host::testing::WaitForExit(pid_);
  }
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  const std::string& Folder() const { return folder_.Path(); }

 private:
  vex::testing::TempFolder folder_;
  int port_;
  pid_t pid_;
};

std::string BinaryRequest(std::string_view operation) {
  rpc::BinaryMessage message(contract::Registry());
  message.Initialize(rpc::MessageKind::Request, "VexService", operation);
  const rpc::Bytes bytes = message.Finish();
  return std::string(bytes.begin(), bytes.end());
}

// The start of a SOAP request whose envelope's Body calls `operation`, after `header` (an envelope
// header, or nothing).
std::string SoapHead(std::string_view operation, std::string_view header = "") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">" + std::string(header) + "<SOAP-ENV:Body><NS1:" +
         std::string(operation) + " xmlns:NS1=\"urn:VexLib-VexService\"><aRequest>";
}

// A binary request as a client that skips compression writes it, its values starting with
// `values`.
std::string PlainRequest(std::string_view operation, const rpc::Bytes& values) {
  const rpc::Bytes bytes = rpc::testing::ByteBuilder::PlainRequest("VexService", operation).Append(values);
  return std::string(bytes.begin(), bytes.end());
}

// A token of the right layout that this server never issued.
constexpr std::string_view kMadeUpToken = "1FEFFFF7FFEFFFF7F11111111111100123456789ABCDEF";

struct Outcome {
  bool sent_whole = false;
  std::string answer;
};

// Posts `head` followed by filler, `length` bytes in all as the Content-Length says, and reads
// the answer until `until`.
Outcome Post(int port, std::string_view path_info, const std::string& head, std::size_t length,
             std::string_view until = "bytes") {
  const int sock = Connect(port, 30);
  Outcome outcome;
  outcome.sent_whole = SendAll(sock, "POST /VexServer.dll" + std::string(path_info) +
                                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(length) +
                                         "\r\n\r\n" + head);
  const std::string piece(64 << 10, 'x');
  for (std::size_t sent = head.size(); outcome.sent_whole && sent < length; sent += piece.size())
    outcome.sent_whole = SendAll(sock, std::string_view(piece).substr(0, std::min(piece.size(), length - sent)));
  outcome.answer = ReceiveUntil(sock, until);
  close(sock);
  return outcome;
}

// Sixteen clients without a session each post a 60 MB support request, over both channels: each
// is refused with 413 while it still sends, and the server's memory stays near where it was.
TEST(AnonymousRequests, LargeOnesAreRefusedBeforeTheirBodyIsRead) {
  ServerProgram server;
  // Warmed by a small request, which the limit leaves alone.
  const auto small = httplib::Client("127.0.0.1", server.Port())
                         .Post("/VexServer.dll/BIN", BinaryRequest("ServerVersion"), "application/octet-stream");
  ASSERT_TRUE(small);
  ASSERT_EQ(small->status, 200);
  const std::size_t start = MemoryOf(server.Pid(), "VmRSS");
  std::vector<Outcome> outcomes(16);
  std::vector<std::thread> clients;
  for (std::size_t i = 0; i < outcomes.size(); ++i)
    clients.emplace_back([&, i] {
      const bool soap = i % 2 == 1;
      outcomes[i] = Post(server.Port(), soap ? "/SOAP" : "/BIN",
                         soap ? SoapHead("NewSupportRequest") : BinaryRequest("NewSupportRequest"), 60 * kMiB);
    });
  for (auto& client : clients) client.join();
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(i % 2 == 1 ? "SOAP" : "binary");
    EXPECT_FALSE(outcomes[i].sent_whole) << "the server read the whole body";
    EXPECT_EQ(outcomes[i].answer.rfind("HTTP/1.1 413", 0), 0u) << outcomes[i].answer;
  }
  EXPECT_LT(MemoryOf(server.Pid(), "VmHWM"), start + 256 * kMiB);
  EXPECT_LT(MemoryOf(server.Pid(), "VmRSS"), start + 64 * kMiB);
}

// Every other way to reach the server without a session, two clients each at once, each with a
// body of 60 MB: each is refused with 413 while it still sends, and the server's memory stays
// near where it was.
TEST(AnonymousRequests, LargeOnesWithoutAValidSessionAreRefusedBeforeTheirBodyIsRead) {
  constexpr std::uint32_t kValueBytes = 60 << 20;
  struct Door {
    const char* name;
    const char* path_info;
    std::string head;
  };
  const std::vector<Door> doors = {
      {"a path beside SOAP", "/SOAPX", SoapHead("GetUsers")},
      {"SOAP with a slash", "/SOAP/", SoapHead("GetUsers")},
      {"an empty segment", "//SOAP", SoapHead("GetUsers")},
      {"the library alone", "/", BinaryRequest("GetUsers")},
      {"a decoy in the SOAP header", "/SOAP",
       SoapHead("NewSupportRequest", "<SOAP-ENV:Header><h:Body xmlns:h=\"urn:x\"><v:GetUsers "
                                     "xmlns:v=\"urn:VexLib-VexService\"/></h:Body></SOAP-ENV:Header>")},
      {"GetUsers ordered by a made-up token's long text", "/BIN",
       PlainRequest("GetUsers", rpc::testing::ByteBuilder().Str(kMadeUpToken).U32(1).U32(50).U32(kValueBytes))},
      {"GetUsers ordered by an empty token's long text", "/BIN",
       PlainRequest("GetUsers", rpc::testing::ByteBuilder().Str("").U32(1).U32(50).U32(kValueBytes))},
      {"UpdateData with a made-up token's long delta", "/BIN",
       PlainRequest("UpdateData", rpc::testing::ByteBuilder().Str(kMadeUpToken).U8(1).U32(kValueBytes))},
  };
  ServerProgram server;
  const auto small = httplib::Client("127.0.0.1", server.Port())
                         .Post("/VexServer.dll/BIN", BinaryRequest("ServerVersion"), "application/octet-stream");
  ASSERT_TRUE(small);
  const std::size_t start = MemoryOf(server.Pid(), "VmRSS");
  std::vector<Outcome> outcomes(2 * doors.size());
  std::vector<std::thread> clients;
  for (std::size_t i = 0; i < outcomes.size(); ++i)
    clients.emplace_back([&, i] {
      const Door& door = doors[i / 2];
      outcomes[i] = Post(server.Port(), door.path_info, door.head, door.head.size() + kValueBytes);
    });
  for (auto& client : clients) client.join();
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(doors[i / 2].name);
    EXPECT_FALSE(outcomes[i].sent_whole) << "the server read the whole body";
    EXPECT_EQ(outcomes[i].answer.rfind("HTTP/1.1 413", 0), 0u) << outcomes[i].answer;
  }
  EXPECT_LT(MemoryOf(server.Pid(), "VmHWM"), start + 256 * kMiB);
  EXPECT_LT(MemoryOf(server.Pid(), "VmRSS"), start + 64 * kMiB);
}

// Requests without a session that each stay within their size but hold their bodies open, each
// from an address of its own (one address holds a share only): once they hold the server's budget
// for such bodies ("Max Request Size" here, 4 MiB), the next is refused with 503 before its body
// is read; and a place comes free when one of them ends. A token of the server's own key does not
// pass for a session by its signature: without a database no session is known to be current, so
// its request of 2 MiB is held to the size of one without a session and refused (413).
TEST(AnonymousRequests, BeyondTheirBudgetTogetherTheyAreRefusedWith503UntilOneEnds) {
  constexpr std::size_t kBudget = 4 * kMiB;
  constexpr std::size_t kBody = kMiB;  // "Sessionless Request Size" by default
  constexpr std::size_t kAdmitted = kBudget / kBody;
  constexpr std::size_t kClients = kAdmitted + 4;
  // No least body rate: the admitted wait for their turn however slow the machine.
  ServerProgram server("[Host]\nMax Request Size=" + std::to_string(kBudget) + "\nMinimum Body Rate=0\n");
  const std::string head = BinaryRequest("Logon");
  int sources = 0;
  auto open = [&] {
    const int sock = Connect(server.Port(), 30, ("127.0.0." + std::to_string(20 + sources++)).c_str());
    EXPECT_TRUE(SendAll(sock, "POST /VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                  std::to_string(kBody) + "\r\n\r\n" + head));
    return sock;
  };
  auto finish = [&](int sock) {
    EXPECT_TRUE(SendAll(sock, std::string(kBody - head.size(), 'x')));
    const std::string answer = ReceiveUntil(sock, "\r\n\r\n");
    close(sock);
    return answer;
  };
  // The one after the refused ones, for the answer's end.
  auto refusal = [](int sock) { return ReceiveUntil(sock, "later"); };

  std::vector<int> waiting;
  for (std::size_t i = 0; i < kClients; ++i) waiting.push_back(open());
  // The refused are answered at once; the admitted wait for the rest of their bodies.
  std::size_t refused = 0;
  while (refused < kClients - kAdmitted) {
    std::vector<pollfd> polled;
    for (const int sock : waiting) polled.push_back({sock, POLLIN, 0});
    ASSERT_GT(poll(polled.data(), polled.size(), 30'000), 0) << refused << " refused";
    for (const pollfd& p : polled) {
      if ((p.revents & (POLLIN | POLLHUP)) == 0) continue;
      const std::string answer = refusal(p.fd);
      EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
      close(p.fd);
      std::erase(waiting, p.fd);
      ++refused;
    }
  }
  ASSERT_EQ(waiting.size(), kAdmitted);
  const int late = open();
  const std::string late_answer = refusal(late);
  EXPECT_EQ(late_answer.rfind("HTTP/1.1 503", 0), 0u) << late_answer;
  close(late);
  const TokenKey key = LoadOrCreateTokenKey(server.Folder());
  const std::string token = BuildSessionToken(key, contract::TSessionType::stWindows, 1, 1, contract::TUserAccess());
  const std::string signed_request =
      PlainRequest("GetUsers", rpc::testing::ByteBuilder().Str(token).U32(1).U32(50).U32(2 * kBody));
  const Outcome session = Post(server.Port(), "/BIN", signed_request, signed_request.size() + 2 * kBody, "\r\n\r\n");
  EXPECT_EQ(session.answer.rfind("HTTP/1.1 413", 0), 0u) << session.answer;
  // Each admitted request is read whole and answered by the library.
  for (const int sock : waiting) {
    const std::string answer = finish(sock);
    EXPECT_EQ(answer.rfind("HTTP/1.1 ", 0), 0u) << answer;
    EXPECT_EQ(answer.find("HTTP/1.1 503"), std::string::npos) << answer;
  }
  const std::string after = finish(open());
  EXPECT_EQ(after.find("HTTP/1.1 503"), std::string::npos) << after;
  EXPECT_EQ(after.find("HTTP/1.1 413"), std::string::npos) << after;
}

}  // namespace
}  // namespace vex::server
