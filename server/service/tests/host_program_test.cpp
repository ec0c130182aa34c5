// The server as it runs in production: the vexserverd program in a process of its own, loading
// the server library with this service, set up and logged on to over HTTP.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/host/tests/server_process.h"
#include "platform/rpc/errors.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

class ServerProgram {
 public:
  ServerProgram()
      : port_(host::testing::FreeLoopbackPort()),
        pid_(host::testing::StartProgram(
            VEX_SERVER_PROGRAM, {"--data", folder_.Path(), "--listen", "127.0.0.1:" + std::to_string(port_),
                                 "--library", VEX_SERVICE_LIBRARY})) {}
  ~ServerProgram() {
    kill(pid_, SIGTERM);
    host::testing::WaitForExit(pid_);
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
