#include "icmp_echo.h"

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vex::sysinfo {
namespace {

constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;
constexpr std::size_t kIcmpHeaderSize = 8;
constexpr std::size_t kReplyBufferSize = 128;

// Every echo of the process gets its own sequence number, so that concurrent pings over raw
// sockets, which all see every reply, tell theirs apart; a call reserves a block of them.
std::atomic<std::uint16_t> nextSequence{1};

std::uint16_t Checksum(const unsigned char* data, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += static_cast<std::uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::uint16_t EchoId() { return static_cast<std::uint16_t>(getpid()); }

std::uint16_t ReadWord(const unsigned char* data) { return static_cast<std::uint16_t>(data[0] << 8 | data[1]); }

void WriteWord(unsigned char* data, std::uint16_t value) {
  data[0] = static_cast<unsigned char>(value >> 8);
  data[1] = static_cast<unsigned char>(value);
}

sockaddr_in SocketAddress(const Ipv4Address& address) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  std::memcpy(&target.sin_addr, address.data(), address.size());
  return target;
}

}  // namespace

std::optional<IcmpSocket> IcmpSocket::Open(IcmpSocketKind kind) {
  const int fd = socket(AF_INET, (kind == IcmpSocketKind::Datagram ? SOCK_DGRAM : SOCK_RAW) | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) return std::nullopt;
  if (kind == IcmpSocketKind::Raw) {
    // Wake only for echo replies, not for every ICMP message the machine receives.
    icmp_filter filter{~(1U << kEchoReply)};
    setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
  }
  return IcmpSocket(fd, kind);
}

std::optional<IcmpSocket> IcmpSocket::OpenAny() {
  auto socket = Open(IcmpSocketKind::Datagram);
  return socket ? std::move(socket) : Open(IcmpSocketKind::Raw);
}

IcmpSocket::IcmpSocket(IcmpSocket&& other) noexcept : fd_(other.fd_), kind_(other.kind_) { other.fd_ = -1; }

IcmpSocket::~IcmpSocket() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::uint16_t> IcmpSocket::ReplySequence(const unsigned char* packet, std::size_t length) const {
  // A raw socket hands over the IP header too; a datagram socket only the ICMP message, and the
  // kernel has already matched its id.
  std::size_t offset = 0;
  if (kind_ == IcmpSocketKind::Raw) {
    if (length < 1) return std::nullopt;
    offset = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
  }
  if (length < offset + kIcmpHeaderSize) return std::nullopt;
  const unsigned char* icmp = packet + offset;
  if (icmp[0] != kEchoReply) return std::nullopt;
  if (kind_ == IcmpSocketKind::Raw && ReadWord(icmp + 4) != EchoId()) return std::nullopt;
  return ReadWord(icmp + 6);
}

void IcmpSocket::ReadReplies(std::span<const Ipv4Address> addresses, std::uint16_t firstSequence,
                             std::vector<bool>& answered, std::size_t& answers) {
  for (;;) {
    unsigned char reply[kReplyBufferSize];
    sockaddr_in source{};
    socklen_t sourceLength = sizeof source;
    const ssize_t length =
        recvfrom(fd_, reply, sizeof reply, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&source), &sourceLength);
    if (length < 0) return;
    const auto sequence = ReplySequence(reply, static_cast<std::size_t>(length));
    if (!sequence) continue;
    const std::size_t index = static_cast<std::uint16_t>(*sequence - firstSequence);
    if (index >= addresses.size() || answered[index]) continue;
    // A reply counts only from the address the request went to.
    if (std::memcmp(&source.sin_addr, addresses[index].data(), addresses[index].size()) != 0) continue;
    answered[index] = true;
    ++answers;
  }
}

std::vector<bool> IcmpSocket::EchoAll(std::span<const Ipv4Address> addresses, std::chrono::milliseconds timeout,
                                      const std::function<bool()>& stopRequested) {
  constexpr std::chrono::milliseconds kStopCheck{50};
  const auto stopped = [&] { return stopRequested && stopRequested(); };
  std::vector<bool> answered(addresses.size(), false);
  std::size_t answers = 0;
  if (addresses.empty() || addresses.size() > 0xFFFF) return answered;
  const auto firstSequence = nextSequence.fetch_add(static_cast<std::uint16_t>(addresses.size()));

  for (std::size_t i = 0; i < addresses.size() && !stopped(); ++i) {
    unsigned char request[kIcmpHeaderSize] = {kEchoRequest, 0};
    WriteWord(request + 4, EchoId());
    WriteWord(request + 6, static_cast<std::uint16_t>(firstSequence + i));
    WriteWord(request + 2, Checksum(request, sizeof request));
    const sockaddr_in target = SocketAddress(addresses[i]);
    // A request the system refuses to send simply gets no answer.
    sendto(fd_, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    // Replies are read as they come, so that the socket's buffer never overflows.
    ReadReplies(addresses, firstSequence, answered, answers);
  }

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (answers < addresses.size() && !stopped()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(std::min(left, kStopCheck).count())) > 0)
      ReadReplies(addresses, firstSequence, answered, answers);
  }
  return answered;
}

bool IcmpSocket::Echo(const Ipv4Address& address, std::chrono::milliseconds timeout) {
  return EchoAll(std::span(&address, 1), timeout).front();
}

}  // namespace vex::sysinfo
