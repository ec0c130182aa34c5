/*
 * Checks host name resolution, single and concurrent pings to loopback, and ICMP echo over each
 * socket kind. Cases that need a silent or partly answering host run inside throwaway network
 * namespaces from TestNetwork. Their bodies go through TestNetwork::RunIn, so only a helper thread
 * enters the namespace while the test thread stays where it was. A test skips rather than fails
 * when namespaces or a permitted ICMP socket cannot be had.
 */
#include "vex/sysinfo/ping.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <future>
#include <vector>

#include "icmp_echo.h"
#include "test_namespace.h"

namespace vex::sysinfo {
namespace {

using Clock = std::chrono::steady_clock;
// Used both as an expected resolution result and as an echo target that every namespace answers on
// its own lo.
const Ipv4Address kLoopback{127, 0, 0, 1};

TEST(Resolve, DottedAddressNeedsNoLookup) {
  EXPECT_EQ(ResolveHostAddress("10.0.0.5"), (Ipv4Address{10, 0, 0, 5}));
}

TEST(Resolve, LocalhostIsLoopback) { EXPECT_EQ(ResolveHostAddress("localhost"), kLoopback); }

// A default-constructed address is the result the tests treat as "unresolved".
TEST(Resolve, EmptyNameIsUnresolved) { EXPECT_EQ(ResolveHostAddress(""), Ipv4Address{}); }

TEST(PingHost, LoopbackAnswers) { EXPECT_TRUE(PingHost("127.0.0.1")); }

TEST(PingHost, ConcurrentPingsEachGetTheirReply) {
  std::vector<std::future<bool>> pings;
  // Eight pings run at once on separate threads, and every one must report a reply.
  for (int i = 0; i < 8; ++i) pings.push_back(std::async(std::launch::async, [] { return PingHost("127.0.0.1"); }));
  for (auto& ping : pings) EXPECT_TRUE(ping.get());
}

// Each test gets a fresh namespace pair whose target ignores echo requests; Create returns null
// off root or without the ip tool, and SetUp then skips with the reason.
class PingNetwork : public ::testing::Test {
protected:
  void SetUp() override {
    std::string whyNot;
    network_ = TestNetwork::Create(whyNot);
    if (!network_) GTEST_SKIP() << whyNot;
  }
  std::unique_ptr<TestNetwork> network_;
};

TEST_F(PingNetwork, HostIgnoringEchoDoesNotAnswerWithinTheTimeOut) {
  // The target ignores echo, so the ping must fail, and it must return within twice kPingTimeout
  // rather than hang.
  const auto [answered, took] = TestNetwork::RunIn(network_->PingerSide(), [] {
    const auto start = Clock::now();
    const bool reply = PingHost(TestNetwork::kTargetAddress);
    return std::pair(reply, Clock::now() - start);
  });
  EXPECT_FALSE(answered);
  EXPECT_LT(took, 2 * kPingTimeout);
}

struct SocketCase {
  std::string name;
  IcmpSocketKind kind;
};

std::ostream& operator<<(std::ostream& out, const SocketCase& c) { return out << c.name; }

// Runs the namespace fixture once per socket kind given by INSTANTIATE_TEST_SUITE_P below.
class EchoSocket : public PingNetwork, public ::testing::WithParamInterface<SocketCase> {};

TEST_P(EchoSocket, LoopbackAnswersAndIgnoringHostDoesNot) {
  enum class Outcome { NoSocket, Answered, LoopbackOnly, Neither };
  // GetParam is read inside the lambda, on the thread that entered the pinger namespace, so the
  // socket is opened there.
  const Outcome outcome = TestNetwork::RunIn(network_->PingerSide(), [] {
    auto socket = IcmpSocket::Open(GetParam().kind);
    if (!socket) return Outcome::NoSocket;
    const bool loopback = socket->Echo(kLoopback, kPingTimeout);
    const bool target = socket->Echo(ResolveHostAddress(TestNetwork::kTargetAddress), kPingTimeout);
    // LoopbackOnly is the one expected outcome: the pinger's own lo answers and the target ignores
    // echo; a target answering without loopback also falls into Neither.
    if (loopback) return target ? Outcome::Answered : Outcome::LoopbackOnly;
    return Outcome::Neither;
  });
  if (outcome == Outcome::NoSocket) GTEST_SKIP() << "this kind of ICMP socket is not allowed here";
  EXPECT_EQ(outcome, Outcome::LoopbackOnly);
}

// Test names take SocketCase::name, so the two cases show as Datagram and Raw.
INSTANTIATE_TEST_SUITE_P(Kinds, EchoSocket,
                         ::testing::Values(SocketCase{"Datagram", IcmpSocketKind::Datagram},
                                         SocketCase{"Raw", IcmpSocketKind::Raw}),
                         [](const auto& info) { return info.param.name; });

std::vector<Ipv4Address> Range(Ipv4Address first, int count) {
  std::vector<Ipv4Address> addresses;
  for (int i = 0; i < count; ++i) {
    addresses.push_back(first);
    first[3] = static_cast<std::uint8_t>(first[3] + 1);
  }
  return addresses;
}

TEST(PingAll, EveryLoopbackAddressAnswers) {
  const auto addresses = Range({127, 0, 0, 1}, 20);
  EXPECT_EQ(PingAll(addresses, kPingTimeout), addresses);
}

TEST(PingSweep, TheTargetRangeGivesExactlyTheAnsweringHosts) {
  std::string whyNot;
  const auto hosts = TestNetwork::CreateWithHosts({"169.254.80.3", "169.254.80.17", "169.254.80.40"},
                                                  "169.254.80.0/24", whyNot);
  if (!hosts) GTEST_SKIP() << whyNot;
  // Range starts at .0, so index equals the last octet: answers[17] stands for 169.254.80.17.
  const std::vector<bool> expected = [] {
    std::vector<bool> answers(64, false);
    answers[3] = answers[17] = answers[40] = true;
    return answers;
  }();
  for (const IcmpSocketKind kind : {IcmpSocketKind::Datagram, IcmpSocketKind::Raw}) {
    const auto answered = TestNetwork::RunIn(hosts->PingerSide(), [kind] {
      auto socket = IcmpSocket::Open(kind);
      // A kind whose socket cannot be opened yields an empty vector, and its check is skipped
      // below.
      return socket ? socket->EchoAll(Range({169, 254, 80, 0}, 64), std::chrono::milliseconds{300})
                    : std::vector<bool>{};
    });
    if (!answered.empty()) {
      EXPECT_EQ(answered, expected) << static_cast<int>(kind);
    }
  }
}

TEST_F(PingNetwork, StoppedSweepEndsWithoutWaitingOutTheTimeOut) {
  const auto took = TestNetwork::RunIn(network_->PingerSide(), [] {
    const auto start = Clock::now();
    const auto stopAt = start + std::chrono::milliseconds{100};
    // The one address is the target, which ignores echo; with a 30 s timeout the sweep must still
    // end within 1 s of the stop callback turning true after 100 ms.
    PingAll(Range({169, 254, 77, 2}, 1), std::chrono::seconds{30}, [&] { return Clock::now() >= stopAt; });
    return Clock::now() - start;
  });
  EXPECT_LT(took, std::chrono::seconds{1});
}

// Drops CAP_NET_RAW from the calling thread only: capset(2) acts per thread.
bool DropRawSocketCapability() {
  // Version 3 with pid 0 addresses the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // Clears only the effective bit; the permitted set keeps CAP_NET_RAW.
  data[CAP_TO_INDEX(CAP_NET_RAW)].effective &= ~CAP_TO_MASK(CAP_NET_RAW);
  return syscall(SYS_capset, &header, data) == 0;
}

TEST_F(PingNetwork, WithoutIcmpPermissionOnlyThisMachineIsReachable) {
  struct Result {
    bool permissionGone;
    bool ownAddress;
    bool loopback;
    bool otherHost;
  };
  // The target side allows no group ICMP datagram sockets; without CAP_NET_RAW no raw ones either.
  const Result result = TestNetwork::RunIn(network_->TargetSide(), [] {
    // The && skips OpenAny if the capability could not be dropped; permissionGone holds only when
    // no ICMP socket kind opens afterwards.
    const bool permissionGone = DropRawSocketCapability() && !IcmpSocket::OpenAny();
    return Result{permissionGone, PingHost(TestNetwork::kTargetAddress), PingHost("127.0.0.1"), PingHost("169.254.77.1")};
  });
  // On hosts where ICMP sockets still open, the premise fails and the test skips instead of
  // asserting.
  if (!result.permissionGone) GTEST_SKIP() << "ICMP sockets stay allowed without CAP_NET_RAW here";
  EXPECT_TRUE(result.ownAddress);
  EXPECT_TRUE(result.loopback);
  EXPECT_FALSE(result.otherHost);
}

}  // namespace
}  // namespace vex::sysinfo
