/*
 * Checks that the fatal-signal handler writes a report naming the signal, including a call stack
 * and ending with an empty line. It also checks that the process is still killed by that same
 * signal afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "server/crash/crash_report.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

struct SignalCase {
  const char* name;
  int signal;
};

class FatalSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(FatalSignal, WritesAReportAndStillEndsTheProcess) {
  // The report lands in this test's own folder, so the child must be a fork of this process.
  GTEST_FLAG_SET(death_test_style, "fast");
  testing::TempFolder folder;
  const int signal = GetParam().signal;
  // The handler is installed only inside the death-test child, so the test process itself keeps
  // its default handlers. KilledBySignal proves that the handler re-raised the signal with the
  // default action.
  EXPECT_EXIT(
      {
        InstallFatalSignalHandler(folder.Path());
        std::raise(signal);
      },
      ::testing::KilledBySignal(signal), "");
  // The parent reads the file after the child has died, so the report must already be on disk.
  const auto text = folder.ReadFile("errors.txt");
  EXPECT_NE(text.find(std::string("fatal signal      : ") + GetParam().name), std::string::npos)
      << text;
  EXPECT_NE(text.find("call stack        :\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n\r\n"));
}

// SIGFPE is sent with raise rather than produced by a division.
INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         ::testing::Values(SignalCase{"SIGSEGV", SIGSEGV},
                                           SignalCase{"SIGABRT", SIGABRT},
                                           SignalCase{"SIGFPE", SIGFPE}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
