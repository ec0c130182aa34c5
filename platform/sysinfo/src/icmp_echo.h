// One ICMP echo over a socket of either kind: a datagram socket, which needs no privilege where
// net.ipv4.ping_group_range holds the caller's group, or a raw socket, which needs CAP_NET_RAW.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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

  // Sends one echo request to every address, all of them outstanding at once, and waits until
  // each has answered or `timeout` has passed since the last request went out; stopRequested is
  // asked between requests and at least every 50 ms while waiting. Answers, per address, whether
  // it replied. At most 65,535 addresses.
  std::vector<bool> EchoAll(std::span<const Ipv4Address> addresses, std::chrono::milliseconds timeout,
                            const std::function<bool()>& stopRequested = {});

private:
  IcmpSocket(int fd, IcmpSocketKind kind) : fd_(fd), kind_(kind) {}
  // The sequence number of an echo reply of ours, if the packet is one.
  std::optional<std::uint16_t> ReplySequence(const unsigned char* packet, std::size_t length) const;
  // Reads the replies waiting on the socket and marks the addresses they came from.
  void ReadReplies(std::span<const Ipv4Address> addresses, std::uint16_t firstSequence, std::vector<bool>& answered,
                   std::size_t& answers);

  int fd_;
  IcmpSocketKind kind_;
};

}  // namespace vex::sysinfo
