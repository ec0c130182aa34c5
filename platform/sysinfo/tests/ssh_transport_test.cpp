/*
 * Checks SshTransport against a TestSshd started once per suite. It must give the same query
 * results and software audit as LocalTransport on this machine, and turn each failure into a
 * WmiError code. SilentListener supplies a loopback port that accepts connections but never sends;
 * once destroyed, it leaves a port with nothing listening. CodeOf reduces Open to 0 or the thrown
 * error's code.
 */
#include "vex/sysinfo/ssh_transport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "test_sshd.h"
#include "vex/sysinfo/local_transport.h"
#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loopback TCP socket that listens and never speaks: the kernel completes every connection.
class SilentListener {
 public:
  // Binds port 0, so the kernel picks a free port, which getsockname then reads back.
  SilentListener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The kernel completes handshakes into this backlog without any accept, so clients connect and
    // then wait for data.
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

class SshTransportTest : public ::testing::Test {
 protected:
  // Started once for the suite; release hands over a raw pointer that TearDownTestSuite deletes.
  // It is null on failure, with the reason in why_not_.
  static void SetUpTestSuite() { sshd_ = TestSshd::Start(why_not_).release(); }
  static void TearDownTestSuite() {
    delete sshd_;
    sshd_ = nullptr;
  }
  void SetUp() override {
    if (!sshd_) GTEST_SKIP() << why_not_;
  }

  // The default stop token never requests a stop.
  static std::int32_t CodeOf(SshTransport transport, const Credentials& credentials, std::stop_token stop = {}) {
    try {
      transport.Open("127.0.0.1", credentials, stop);
    } catch (const WmiError& error) {
      return error.Code();
    }
    return 0;
  }

  static TestSshd* sshd_;
  static std::string why_not_;
};

TestSshd* SshTransportTest::sshd_ = nullptr;
std::string SshTransportTest::why_not_;

TEST_F(SshTransportTest, AuditsThisMachineWithTheSameFactsAsTheLocalTransport) {
  SshTransport ssh(sshd_->Settings());
  LocalTransport local;
  const auto remote = ssh.Open("127.0.0.1", sshd_->KeyLogOn(), {});
  const auto here = local.Open("localhost", {}, {});
  for (const AuditQuery query :
       {AuditQuery::MacAddresses, AuditQuery::ComputerName, AuditQuery::Motherboard, AuditQuery::Bios,
        AuditQuery::ComputerSystem, AuditQuery::OperatingSystem, AuditQuery::Processors,
        AuditQuery::NetworkAdapters, AuditQuery::VideoControllers, AuditQuery::SystemSlots, AuditQuery::DiskDrives,
        AuditQuery::PnpDeviceLinks, AuditQuery::ComputerSystemProduct}) {
    const QueryRequest request{query};
    EXPECT_EQ(remote->Query(request), here->Query(request)) << "query " << static_cast<int>(query);
  }
  const QueryRequest root{.query = AuditQuery::UserAccount, .userName = "root"};
  EXPECT_EQ(remote->Query(root), here->Query(root));
  EXPECT_EQ(AuditSoftware(*remote, {}), AuditSoftware(*here, {}));
  // Two empty results would pass the comparisons above, so this requires the remote side to return
  // a real name.
  EXPECT_FALSE(remote->Query({AuditQuery::ComputerName}).front().Text("Name").empty());
}

TEST_F(SshTransportTest, RefusesWhatItCannotTrustOrReach) {
  struct Case {
    const char* name;
    SshSettings settings;
    Credentials credentials;
    std::int32_t code;
  };
  // The listener is destroyed at the end of the block, so the saved port has nothing listening and
  // must give kRpcServerUnavailable.
  SshSettings closed = sshd_->Settings();
  {
    SilentListener gone;
    closed.port = gone.Port();
  }
  const Case cases[] = {
      {"unknown host key", sshd_->Settings("empty_known_hosts"), sshd_->KeyLogOn(), wmi_code::kUnknownHostKey},
      {"wrong password", sshd_->Settings(), {"", "root", "not-the-password"}, wmi_code::kAccessDenied},
      {"key not authorised", sshd_->Settings(), {"", "nobody", sshd_->KeyLogOn().password}, wmi_code::kAccessDenied},
      {"nothing listening", closed, sshd_->KeyLogOn(), wmi_code::kRpcServerUnavailable},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(SshTransport(c.settings), c.credentials), c.code) << c.name;
}

TEST_F(SshTransportTest, HostThatAcceptsAndStallsEndsWithinTheReadTimeOut) {
  SilentListener stalling;
  SshSettings settings = sshd_->Settings();
  settings.port = stalling.Port();
  // The silent host never sends, so Open must give kTimeout after the 500 ms read timeout, well
  // under 2 s.
  settings.readTimeout = 500ms;
  const auto start = Clock::now();
  EXPECT_EQ(CodeOf(SshTransport(settings), sshd_->KeyLogOn()), wmi_code::kTimeout);
  EXPECT_LT(Clock::now() - start, 2s);
}

TEST_F(SshTransportTest, StopEndsTheWaitForASilentHostAtOnce) {
  SilentListener stalling;
  SshSettings settings = sshd_->Settings();
  settings.port = stalling.Port();
  // With a 60 s timeout, ending in under 2 s with kOperationCancelled shows that Open watches the
  // stop token while it waits.
  settings.readTimeout = 60s;
  std::stop_source stop;
  // jthread joins when the test body ends, so the stop source outlives the stopper.
  std::jthread stopper([&] {
    std::this_thread::sleep_for(200ms);
    stop.request_stop();
  });
  const auto start = Clock::now();
  EXPECT_EQ(CodeOf(SshTransport(settings), sshd_->KeyLogOn(), stop.get_token()), wmi_code::kOperationCancelled);
  EXPECT_LT(Clock::now() - start, 2s);
}

}  // namespace
}  // namespace vex::sysinfo
