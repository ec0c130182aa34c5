#include "platform/host/tests/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vex::host::testing {

int Connect(int port, int seconds, const char* from) {
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) throw std::runtime_error("no socket");
  timeval timeout{seconds, 0};
  setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  inet_pton(AF_INET, from, &source.sin_addr);
  if (bind(sock, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
    close(sock);
    throw std::runtime_error("cannot bind");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(sock);
    throw std::runtime_error("cannot connect");
  }
  return sock;
}

bool SendAll(int sock, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

std::string ReceiveUntil(int sock, std::string_view end) {
  std::string answer;
  char buffer[4096];
  while (answer.find(end) == std::string::npos) {
    ssize_t got = recv(sock, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<size_t>(got));
  }
  return answer;
}

}  // namespace vex::host::testing
