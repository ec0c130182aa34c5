#include "vex/sysinfo/ssh_transport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "vex/sysinfo/local_transport.h"
#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A loopback TCP socket that listens and never speaks: the kernel completes every connection.
class SilentListener {
 public:
  SilentListener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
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

// An sshd of our own on a loopback port, with a host key and a log-on key made for the test. It
// never touches the system's sshd or its keys.
class TestSshd {
 public:
  static std::unique_ptr<TestSshd> Start(std::string& why_not) {
    if (geteuid() != 0 || !fs::exists("/usr/sbin/sshd")) {
      why_not = "needs root and openssh-server";
      return nullptr;
    }
    std::unique_ptr<TestSshd> sshd(new TestSshd());
    const fs::path& dir = sshd->dir_;
    if (!Run("ssh-keygen -q -t ed25519 -N '' -f " + (dir / "host_key").string()) ||
        !Run("ssh-keygen -q -t ed25519 -N '' -f " + (dir / "client_key").string())) {
      why_not = "ssh-keygen failed";
      return nullptr;
    }
    fs::copy_file(dir / "client_key.pub", dir / "authorized_keys");
    {
      SilentListener probe;  // a free port, given back at once
      sshd->port_ = probe.Port();
    }
    std::ofstream(dir / "sshd_config") << "Port " << sshd->port_ << "\nListenAddress 127.0.0.1\n"
                                       << "HostKey " << (dir / "host_key").string() << "\n"
                                       << "PidFile " << (dir / "sshd.pid").string() << "\n"
                                       << "AuthorizedKeysFile " << (dir / "authorized_keys").string() << "\n"
                                       << "PermitRootLogin yes\nPasswordAuthentication yes\n"
                                       << "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
                                       << "Subsystem sftp internal-sftp\nLogLevel QUIET\n";
    std::ofstream(dir / "known_hosts") << "[127.0.0.1]:" << sshd->port_ << " " << ReadText(dir / "host_key.pub");
    std::ofstream(dir / "empty_known_hosts");
    fs::create_directories("/run/sshd");  // the privilege separation folder sshd insists on
    sshd->pid_ = fork();
    if (sshd->pid_ == 0) {
      execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-f", (dir / "sshd_config").c_str(), nullptr);
      _exit(127);
    }
    for (int i = 0; i < 100; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(sshd->port_));
      const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(fd);
      if (up) return sshd;
      std::this_thread::sleep_for(50ms);
    }
    why_not = "sshd did not start";
    return nullptr;
  }
  ~TestSshd() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  SshSettings Settings(const std::string& known_hosts = "known_hosts") const {
    return {.knownHosts = dir_ / known_hosts, .port = port_, .connectTimeout = 5s, .readTimeout = 10s};
  }
  Credentials KeyLogOn() const { return {"", "root", ReadText(dir_ / "client_key")}; }

 private:
  TestSshd() {
    char pattern[] = "/tmp/vex-sshd-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  fs::path dir_;
  int port_ = 0;
  pid_t pid_ = -1;
};

class SshTransportTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { sshd_ = TestSshd::Start(why_not_).release(); }
  static void TearDownTestSuite() {
    delete sshd_;
    sshd_ = nullptr;
  }
  void SetUp() override {
    if (!sshd_) GTEST_SKIP() << why_not_;
  }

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
  EXPECT_FALSE(remote->Query({AuditQuery::ComputerName}).front().Text("Name").empty());
}

TEST_F(SshTransportTest, RefusesWhatItCannotTrustOrReach) {
  struct Case {
    const char* name;
    SshSettings settings;
    Credentials credentials;
    std::int32_t code;
  };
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
  settings.readTimeout = 500ms;
  const auto start = Clock::now();
  EXPECT_EQ(CodeOf(SshTransport(settings), sshd_->KeyLogOn()), wmi_code::kTimeout);
  EXPECT_LT(Clock::now() - start, 2s);
}

TEST_F(SshTransportTest, StopEndsTheWaitForASilentHostAtOnce) {
  SilentListener stalling;
  SshSettings settings = sshd_->Settings();
  settings.port = stalling.Port();
  settings.readTimeout = 60s;
  std::stop_source stop;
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
