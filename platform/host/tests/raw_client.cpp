/*
 * Opens raw TCP connections from a chosen local address and moves bytes over them without any
 * protocol layer. Connect builds both addresses with SocketAddress, then binds and connects; its
 * descriptor goes to SendAll and ReceiveUntil, and the caller closes it.
 */
#include "platform/host/tests/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vex::host::testing {

namespace {

// `text` with `port` as a socket address of its family; the family is 0 when it is no address.
sockaddr_storage SocketAddress(const char* text, int port) {
  sockaddr_storage address{};
  auto& ipv4 = reinterpret_cast<sockaddr_in&>(address);
  auto& ipv6 = reinterpret_cast<sockaddr_in6&>(address);
  // IPv4 is tried first; text that parses as neither leaves the storage zeroed, so ss_family stays
  // 0, which Connect rejects.
  if (inet_pton(AF_INET, text, &ipv4.sin_addr) == 1) {
    ipv4.sin_family = AF_INET;
    ipv4.sin_port = htons(static_cast<uint16_t>(port));
  } else if (inet_pton(AF_INET6, text, &ipv6.sin6_addr) == 1) {
    ipv6.sin6_family = AF_INET6;
    ipv6.sin6_port = htons(static_cast<uint16_t>(port));
  }
  return address;
}

}  // namespace

int Connect(int port, int seconds, const char* from, const char* to) {
  const sockaddr_storage source = SocketAddress(from, 0);
  const sockaddr_storage target = SocketAddress(to, port);
  if (source.ss_family == 0 || source.ss_family != target.ss_family) throw std::runtime_error("no address pair");
  // bind and connect take the size of the family's own struct, not that of sockaddr_storage.
  const socklen_t length = target.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  int sock = socket(target.ss_family, SOCK_STREAM, 0);
  if (sock < 0) throw std::runtime_error("no socket");
  timeval timeout{seconds, 0};
  setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  // Binding first fixes the source address; port 0 lets the kernel pick the local port.
  if (bind(sock, reinterpret_cast<const sockaddr*>(&source), length) != 0) {
    close(sock);
    throw std::runtime_error("cannot bind");
  }
  if (connect(sock, reinterpret_cast<const sockaddr*>(&target), length) != 0) {
    close(sock);
    throw std::runtime_error("cannot connect");
  }
  return sock;
}

bool SendAll(int sock, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // A timeout or failed connection ends with false; MSG_NOSIGNAL keeps a reset peer from raising
    // SIGPIPE.
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

std::string ReceiveUntil(int sock, std::string_view end) {
  std::string answer;
  char buffer[4096];
  // The whole answer is searched each round, so `end` is found even across two reads; bytes after
  // it stay in the answer.
  while (answer.find(end) == std::string::npos) {
    ssize_t got = recv(sock, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<size_t>(got));
  }
  return answer;
}

}  // namespace vex::host::testing
