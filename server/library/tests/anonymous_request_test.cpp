// vexserverd serving VexServer.so, as a program of its own: a request to an operation that takes
// no session is refused as soon as its declared length passes "Sessionless Request Size", before
// its body is read, so that clients without a session cannot make the server hold their bytes.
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
#include "platform/settings/tests/temp_folder.h"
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

// vexserverd on a free loopback port over an empty data folder: no database, which a refusal
// before the body needs none of.
class ServerProgram {
 public:
  ServerProgram()
      : port_(host::testing::FreeLoopbackPort()),
        pid_(host::testing::StartProgram(VEX_SERVER_PROGRAM,
                                         {"--data", folder_.Path(), "--listen", "127.0.0.1:" + std::to_string(port_)})) {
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

std::string SoapHead(std::string_view operation) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:" +
         std::string(operation) + " xmlns:NS1=\"urn:VexLib-VexService\"><aRequest>";
}

struct Outcome {
  bool sent_whole = false;
  std::string answer;
};

// Posts `head` followed by filler, `length` bytes in all as the Content-Length says.
Outcome Post(int port, std::string_view path_info, const std::string& head, std::size_t length) {
  const int sock = Connect(port, 30);
  Outcome outcome;
  outcome.sent_whole = SendAll(sock, "POST /VexServer.dll" + std::string(path_info) +
                                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(length) +
                                         "\r\n\r\n" + head);
  const std::string piece(64 << 10, 'x');
  for (std::size_t sent = head.size(); outcome.sent_whole && sent < length; sent += piece.size())
    outcome.sent_whole = SendAll(sock, std::string_view(piece).substr(0, std::min(piece.size(), length - sent)));
  outcome.answer = ReceiveUntil(sock, "bytes");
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

}  // namespace
}  // namespace vex::server
