#include "server/service/tests/support/paused_user.h"

#include <httplib.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/host/tests/raw_client.h"
#include "platform/rpc/tests/byte_builder.h"

namespace vex::service::testing {
namespace {

constexpr const char* kPath = "/vex/VexServer.dll/BIN";
// Far above a 1024th of "Max Request Size", what the host counts as a large request.
constexpr std::size_t kLargeBody = std::size_t{1} << 20;
constexpr std::size_t kProbeBody = std::size_t{256} << 10;

}  // namespace

void PauseLargeRequests(int port, const std::string& token) {
  const rpc::Bytes head = rpc::testing::ByteBuilder::PlainRequest("VexService", "GetUsers").Str(token);
  const std::string head_text(head.begin(), head.end());
  const int sock = host::testing::Connect(port, 60);
  const bool sent =
      host::testing::SendAll(sock, std::string("POST ") + kPath +
                                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n" +
                                       "Content-Length: " + std::to_string(kLargeBody) + "\r\n\r\n" + head_text);
  // Nothing more comes: the host closes the connection once the body is past its deadline.
  if (sent) host::testing::ReceiveUntil(sock, "\r\n\r\n");
  close(sock);
  if (!sent) throw std::runtime_error("the head of the slow body was not sent");
  // The host pauses the holder as it lets the body go, which may come just after the close.
  httplib::Client client("127.0.0.1", port);
  const std::string probe = head_text + std::string(kProbeBody - head_text.size(), 'p');
  for (int attempt = 0; attempt < 100; ++attempt) {
    const httplib::Result answer = client.Post(kPath, probe, "application/octet-stream");
    if (answer && answer->status == 503) return;
  }
  throw std::runtime_error("the host did not pause the user's large requests");
}

}  // namespace vex::service::testing
