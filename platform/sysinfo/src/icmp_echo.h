// One ICMP echo over a socket of either kind: a datagram socket, which needs no privilege where
// net.ipv4.ping_group_range holds the caller's group, or a raw socket, which needs CAP_NET_RAW.
#pragma once

#include <chrono>
#include <optional>

#include "vex/sysinfo/ping.h"

namespace vex::sysinfo {

enum class IcmpSocketKind { Datagram, Raw };

class IcmpSocket {
public:
  // No socket when the system does not allow this kind to the caller.
  static std::optional<IcmpSocket> Open(IcmpSocketKind kind);
  // A datagram socket where allowed, else a raw one.
  static std::optional<IcmpSocket> OpenAny();

  IcmpSocket(IcmpSocket&& other) noexcept;
  IcmpSocket& operator=(IcmpSocket&&) = delete;
  ~IcmpSocket();

  // Sends one echo request and waits until its reply came (true) or the time-out passed.
  bool Echo(const Ipv4Address& address, std::chrono::milliseconds timeout);

private:
  IcmpSocket(int fd, IcmpSocketKind kind) : fd_(fd), kind_(kind) {}
  bool IsOurReply(const unsigned char* packet, std::size_t length, std::uint16_t sequence) const;

  int fd_;
  IcmpSocketKind kind_;
};

}  // namespace vex::sysinfo
