// vexserverd as a process: serves until SIGTERM or SIGINT, then exits cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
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

pid_t StartProgram(const std::vector<std::string>& arguments) {
  return testing::StartProgram(VEX_SERVER_PROGRAM, arguments);
}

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
  std::string data = folder.Path() + "var";
  int port = FreeLoopbackPort();
  pid_t pid = StartProgram({"--data", data, "--listen", "127.0.0.1:" + std::to_string(port),
                             "--library", VEX_ECHO_EXTENSION});
  httplib::Client client("127.0.0.1", port);
  bool served = AnswersWithinTenSeconds(client);
  kill(pid, GetParam());
  EXPECT_TRUE(served);
  EXPECT_EQ(WaitForExit(pid), 0);
  struct stat info {};
  ASSERT_EQ(stat(data.c_str(), &info), 0) << "the data folder is made when missing";
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerProgram, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

TEST(ServerProgramStart, BadCommandLineExitsWithUsage) {
  EXPECT_EQ(WaitForExit(StartProgram({"--listen", "nowhere"})), 2);
}

TEST(ServerProgramStart, MissingLibraryExitsWithFailure) {
  TempFolder folder;
  EXPECT_EQ(WaitForExit(StartProgram({"--data", folder.Path(), "--library",
                                         folder.Path() + "none.so"})),
            1);
}

}  // namespace
}  // namespace vex::host
