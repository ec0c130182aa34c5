/*
 * Tests ParseCommandLine's defaults, its options and the bracketed IPv6 listen form. A
 * parameterized suite then checks that each bad line throws std::invalid_argument with its exact
 * message.
 */
#include "platform/host/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vex::host {
namespace {

CommandLine parse(std::vector<const char*> arguments) {
  // The parser gets argv as a program would, with the program name first, so the test's arguments
  // start at the second place.
  arguments.insert(arguments.begin(), "vexserverd");
  return ParseCommandLine(arguments);
}

TEST(CommandLine, DefaultsServeLoopbackWithDataInVar) {
  CommandLine line = parse({});
  EXPECT_EQ(line.data_folder, "./var");
  EXPECT_EQ(line.listen_address, "127.0.0.1");
  EXPECT_EQ(line.listen_port, 8080);
  EXPECT_EQ(line.library_file, "");
}

TEST(CommandLine, TakesEveryOption) {
  CommandLine line =
      parse({"--data", "/srv/vex", "--listen", "0.0.0.0:9443", "--library", "/opt/VexServer.so"});
  EXPECT_EQ(line.data_folder, "/srv/vex");
  EXPECT_EQ(line.listen_address, "0.0.0.0");
  EXPECT_EQ(line.listen_port, 9443);
  EXPECT_EQ(line.library_file, "/opt/VexServer.so");
}

TEST(CommandLine, TakesBracketedIpv6Address) {
  // The brackets are stripped from the address, and the port is read after the closing one.
  CommandLine line = parse({"--listen", "[::1]:8081"});
  EXPECT_EQ(line.listen_address, "::1");
  EXPECT_EQ(line.listen_port, 8081);
}

struct BadCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* message;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
  try {
    parse(GetParam().arguments);
    // Reaching here means no exception came, which fails the case.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        BadCase{"UnknownOption", {"--port", "1"}, "unknown option \"--port\""},
        BadCase{"MissingValue", {"--data"}, "--data needs a value"},
        BadCase{"EmptyValue", {"--library", ""}, "--library needs a value"},
        BadCase{"NoPort", {"--listen", "127.0.0.1"}, "--listen wants HOST:PORT, not \"127.0.0.1\""},
        BadCase{"PortZero", {"--listen", "127.0.0.1:0"},
                "--listen wants a port from 1 to 65535, not \"0\""},
        BadCase{"PortTooLarge", {"--listen", "h:65536"},
                "--listen wants a port from 1 to 65535, not \"65536\""},
        BadCase{"PortNotANumber", {"--listen", "h:80x"},
                "--listen wants a port from 1 to 65535, not \"80x\""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::host
