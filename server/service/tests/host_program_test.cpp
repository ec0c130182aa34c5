// The server as it runs in production: the vexserverd program in a process of its own, loading
// the server library with this service, set up and logged on to over HTTP.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/rpc/errors.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class ServerProgram {
 public:
  ServerProgram() : port_(FreePort()) {
    const std::string listen = "127.0.0.1:" + std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      execl(VEX_SERVER_PROGRAM, "vexserverd", "--data", folder_.Path().c_str(), "--listen", listen.c_str(),
            "--library", VEX_SERVICE_LIBRARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ServerProgram() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/vex/VexServer.dll/BIN"; }

 private:
  vex::testing::TempFolder folder_;
  int port_;
  pid_t pid_;
};

// The program needs a moment to bind; a refused connection until then is expected.
contract::TServerStatus StatusOnceServing(ServiceClient& client) {
  for (int attempt = 0;; ++attempt) {
    try {
      return client->ServerStatus();
    } catch (const rpc::ChannelError&) {
      if (attempt == 100) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

TEST(ServerProgram, SetsUpAndLogsOnOverHttp) {
  ServerProgram server;
  ServiceClient client(server.Url());
  EXPECT_EQ(StatusOnceServing(client), contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED);
  const std::string catalog = NewCatalogName();
  std::unique_ptr<contract::TUser> user;
  Converse(*client.proxy, {
      {"set up the database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "")); }, 0},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 4},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser("Admin", "pw", "")); }, 0},
      {"log on", [&](auto& s) { return int(s.Logon(contract::TSessionType::stWindows, "admin", "pw", 0, user)); }, 0},
  });
}

}  // namespace
}  // namespace vex::service::testing
