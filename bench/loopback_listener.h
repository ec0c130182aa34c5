// A socket listening on 127.0.0.1 at a port the kernel chose, made before a benchmark forks the
// bare server that takes it over.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace vex::bench {

// The listening socket; sets `port`. Throws when it cannot listen.
inline int ListenOnLoopback(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 64) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the bare server cannot listen");
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace vex::bench
