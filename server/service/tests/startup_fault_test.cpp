// Faults found at start-up: one line on stderr and in EventLog.txt that names the file and the
// fault, whether the library then refuses to start or serves on without a database.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/host/extension_library.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::service::testing {
namespace {

using vex::testing::TempFolder;

// One start-up fault: `said` labels failure messages, `make` plants the fault in a fresh folder,
// `line` gives the expected message (or its start), and `starts` tells whether the library loads
// anyway.
struct StartupCase {
  const char* said;
  std::function<void(const TempFolder&)> make;
  std::function<std::string(const TempFolder&)> line;
  bool starts;
};

TEST(StartupFault, EachFaultIsOneLineNamingTheFileOnStderrAndInTheEventLog) {
  const std::vector<StartupCase> cases{
      {"a token key of the wrong size", [](auto& f) { f.WriteFile("token.key", "short"); },
       [](auto& f) { return "The token key " + f.Path() + "token.key must hold exactly 32 bytes"; }, false},
      {"settings.ini that cannot be read", [](auto& f) { mkdir((f.Path() + "settings.ini").c_str(), 0700); },
       [](auto& f) { return f.Path() + "settings.ini cannot be read: Is a directory"; }, true},
      {"settings.ini with a line no ini reader understands",
       [](auto& f) { f.WriteFile("settings.ini", "[Settings]\nDB Server=db\n\x01\x02 garbage\n"); },
       [](auto& f) { return f.Path() + "settings.ini line 3 is not a section, a key or a comment"; }, true},
      {"a cipher key that cannot read the database password",
       [](auto& f) { f.WriteFile("settings.ini", "[Settings]\nSettings Cipher Key=short\nDB Password=00\n"); },
       [](auto& f) { return f.Path() + "settings.ini: The setting \"Settings Cipher Key\" must have 8 characters"; },
       true},
      {"a database that cannot be reached",
       [](auto& f) { f.WriteFile("settings.ini", "[Settings]\nDB Server=127.0.0.1:1\nDB Catalog=vex\nDB UserId=u\n"); },
       [](auto& f) {
         // The message ends at ": " because the reason that follows varies; the checks below match
         // only this prefix.
         return "The database \"vex\" on \"127.0.0.1:1\" named in " + f.Path() + "settings.ini cannot be reached: ";
       },
       true},
  };
  // Each case gets its own TempFolder, so a fault planted for one case never reaches the next.
  for (const StartupCase& c : cases) {
    TempFolder folder;
    c.make(folder);
    ::testing::internal::CaptureStderr();
    bool started = true;
    // The library loads and unloads inside this scope; a runtime_error from its constructor is
    // what counts as refusing to start.
    try {
      host::ExtensionLibrary library(VEX_SERVICE_LIBRARY, folder.Path());
    } catch (const std::runtime_error&) {
      started = false;
    }
    // Capturing stops here, before any assertion, so a failing EXPECT's own output never lands in
    // the captured text.
    const std::string stderr_text = ::testing::internal::GetCapturedStderr();
    const std::string line = c.line(folder);
    EXPECT_EQ(started, c.starts) << c.said;
    // rfind with position 0 returns 0 only when stderr begins with "VexServer: " plus the expected
    // line.
    EXPECT_EQ(stderr_text.rfind("VexServer: " + line, 0), 0u) << c.said << ": " << stderr_text;
    // Exactly one newline means the fault produced a single line and nothing else was written.
    EXPECT_EQ(std::count(stderr_text.begin(), stderr_text.end(), '\n'), 1) << c.said << ": " << stderr_text;
    EXPECT_NE(folder.ReadFile("EventLog.txt").find(line), std::string::npos) << c.said;
  }
}

}  // namespace
}  // namespace vex::service::testing
