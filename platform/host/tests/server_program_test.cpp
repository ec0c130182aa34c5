// vexserverd as a process: serves until SIGTERM or SIGINT, then exits cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/tests/server_process.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::host {
namespace {

using namespace std::chrono_literals;
using testing::FreeLoopbackPort;
using testing::WaitForExit;
using vex::testing::TempFolder;

// Every start in this file runs the program named by VEX_SERVER_PROGRAM, with only the arguments a
// test gives.
pid_t StartProgram(const std::vector<std::string>& arguments) {
  return testing::StartProgram(VEX_SERVER_PROGRAM, arguments);
}

// Tries 200 times, 50 ms apart, so about ten seconds. A refused connection or a status other than
// 200 just tries again.
bool AnswersWithinTenSeconds(httplib::Client& client) {
  for (int i = 0; i < 200; ++i) {
    auto answer = client.Post("/VexServer.dll/BIN", "up?", "text/plain");
    if (answer && answer->status == 200) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

class ServerProgram : public ::testing::TestWithParam<int> {};

TEST_P(ServerProgram, ServesUntilAStopSignalThenExitsCleanly) {
  TempFolder folder;
  // "var" does not exist yet, so the program has to create it. The stat below checks that it did,
  // with mode 0700.
  std::string data = folder.Path() + "var";
  int port = FreeLoopbackPort();
  pid_t pid = StartProgram({"--data", data, "--listen", "127.0.0.1:" + std::to_string(port),
                             "--library", VEX_ECHO_EXTENSION});
  httplib::Client client("127.0.0.1", port);
  bool served = AnswersWithinTenSeconds(client);
  // The signal is sent whether or not the server answered, so a server that never came up is still
  // stopped before the expectations are checked.
  kill(pid, GetParam());
  EXPECT_TRUE(served);
  EXPECT_EQ(WaitForExit(pid), 0);
  struct stat info {};
  ASSERT_EQ(stat(data.c_str(), &info), 0) << "the data folder is made when missing";
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Runs the test once for SIGTERM and once for SIGINT, named Term and Int.
INSTANTIATE_TEST_SUITE_P(Signals, ServerProgram, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

// A call that does not end keeps the program no longer than "Shutdown Time" after the stop.
TEST(ServerProgramStop, AbandonsACallStillRunningAfterTheShutdownTime) {
  TempFolder folder;
  // A one-second Shutdown Time, so the program may abandon a running call one second after the
  // stop signal.
  folder.WriteFile("config.ini", "[Host]\nShutdown Time=1\n");
  int port = FreeLoopbackPort();
  pid_t pid = StartProgram({"--data", folder.Path(), "--listen", "127.0.0.1:" + std::to_string(port),
                             "--library", VEX_ECHO_EXTENSION});
  httplib::Client probe("127.0.0.1", port);
  ASSERT_TRUE(AnswersWithinTenSeconds(probe));
  std::thread hang([port] {
    httplib::Client client("127.0.0.1", port);
    // The 90-second read time-out outlasts the 5-second bound checked below, so the client does
    // not end the hanging call by itself first.
    client.set_read_timeout(90);
    client.Post("/VexServer.dll/hang", "x", "text/plain");
  });
  // Waits up to ten seconds for "hanging" to appear in the data folder, so that SIGTERM lands
  // while the call is running.
  for (int i = 0; i < 200 && !std::filesystem::exists(folder.Path() + "hanging"); ++i) std::this_thread::sleep_for(50ms);
  const auto stopping = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  // Status 1 rather than 0 marks the abandoned call. Five seconds leaves margin over the
  // one-second Shutdown Time.
  EXPECT_EQ(WaitForExit(pid), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 5s);
  hang.join();
}

TEST(ServerProgramStart, BadCommandLineExitsWithUsage) {
  // A --listen value that is no address and port, given alone, must end the program with status 2.
  EXPECT_EQ(WaitForExit(StartProgram({"--listen", "nowhere"})), 2);
}

TEST(ServerProgramStart, MissingLibraryExitsWithFailure) {
  // The library path names a file never written into the folder, so the expected status is 1.
  TempFolder folder;
  EXPECT_EQ(WaitForExit(StartProgram({"--data", folder.Path(), "--library",
                                         folder.Path() + "none.so"})),
            1);
}

}  // namespace
}  // namespace vex::host
