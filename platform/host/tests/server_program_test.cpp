// vexserverd as a process: serves until SIGTERM or SIGINT, then exits cleanly.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/settings/tests/temp_folder.h"

namespace vex::host {
namespace {

using namespace std::chrono_literals;
using vex::testing::TempFolder;

int FreePort() {
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  close(sock);
  return ntohs(address.sin_port);
}

pid_t StartProgram(const std::vector<std::string>& arguments) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(VEX_SERVER_PROGRAM)};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(VEX_SERVER_PROGRAM, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits at most ten seconds; answers the exit status or -1 (the process is then killed).
int WaitForExit(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(50ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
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
  int port = FreePort();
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
