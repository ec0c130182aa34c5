/*
 * Runs vexserverd as a child process. The constructor prepares the temp data folder, takes a free
 * loopback port and starts the program on them. Stop or the destructor then signals and reaps it.
 * StatusOnceServing polls until the program answers.
 */
#include "server/service/tests/support/server_program.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/host/tests/server_process.h"
#include "platform/rpc/errors.h"

namespace vex::service::testing {
namespace {

// Called inside the initializer list. This works because folder_ is declared before pid_, so the
// folder is laid out before StartProgram runs.
const std::string& Prepared(const vex::testing::TempFolder& folder, const std::string& settings,
                            const ServerProgram::Preparation& prepare) {
  if (!settings.empty()) folder.WriteFile("settings.ini", settings);
  if (prepare) prepare(folder);
  return folder.Path();
}

}  // namespace

// port_ is declared before pid_, so the --listen argument already has the chosen port.
ServerProgram::ServerProgram(const std::string& settings, const Preparation& prepare)
    : port_(host::testing::FreeLoopbackPort()),
      pid_(host::testing::StartProgram(
          VEX_SERVER_PROGRAM, {"--data", Prepared(folder_, settings, prepare), "--listen", "127.0.0.1:" + std::to_string(port_),
                               "--library", VEX_SERVICE_LIBRARY})) {}

ServerProgram::~ServerProgram() {
  if (!stopped_) Stop(SIGTERM);
}

int ServerProgram::Stop(int signal) {
  // Set first so the destructor does not signal an already reaped process again.
  stopped_ = true;
  kill(pid_, signal);
  return host::testing::WaitForExit(pid_);
}

std::string ServerProgram::Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/vex"; }

contract::TServerStatus StatusOnceServing(ServiceClient& client) {
  // A sanitized server starts in about a second, but several times that on a busy machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Only ChannelError is retried, every 50 ms. Any other exception propagates at once, and after
  // 60 s the last channel error is rethrown.
  for (;;) {
    try {
      return client->ServerStatus();
    } catch (const rpc::ChannelError&) {
      if (std::chrono::steady_clock::now() > deadline) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
}

}  // namespace vex::service::testing
