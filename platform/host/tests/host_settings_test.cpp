/*
 * Checks how ReadHostSettings turns a folder's config.ini into HostSettings: without the file
 * every field keeps its default, a host section is read whether it is written "[host]" or
 * "[Host]", and a count that is not a positive whole number throws a runtime_error naming the
 * file, key and value.
 */
#include "platform/host/host_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/settings/tests/temp_folder.h"

namespace vex::host {
namespace {

using vex::testing::TempFolder;

TEST(HostSettings, DefaultsWithoutConfigFile) {
  TempFolder folder;
  HostSettings settings = ReadHostSettings(folder.Path());
  EXPECT_EQ(settings.certificate_file, "");
  EXPECT_EQ(settings.private_key_file, "");
  // Compared with a default-constructed HostSettings, so the test holds whatever the defaults are.
  EXPECT_EQ(settings.max_request_bytes, HostSettings{}.max_request_bytes);
  EXPECT_EQ(settings.worker_threads, HostSettings{}.worker_threads);
}

TEST(HostSettings, ReadsTheHostSectionWithFilesBesideTheConfig) {
  TempFolder folder;
  // The [Paths] Working entry shows that a relative certificate path resolves beside config.ini,
  // not against that folder; the absolute key path is kept as written.
  folder.WriteFile("config.ini",
                   "[Paths]\nWorking=/elsewhere\n[host]\ncertificate=tls/host.crt\n"
                   "Private Key=/etc/vex/host.key\nMax Request Size=1048576\nBody Budget=6\nWorker Threads=8\n"
                   "Connections Per Address=16\nMinimum Body Rate=512\nWhole Body Rate=2048\nSessionless Body Time=20\n"
                   "Shutdown Time=3\n");
  HostSettings settings = ReadHostSettings(folder.Path());
  EXPECT_EQ(settings.certificate_file, folder.Path() + "tls/host.crt");
  EXPECT_EQ(settings.private_key_file, "/etc/vex/host.key");
  EXPECT_EQ(settings.max_request_bytes, 1048576u);
  EXPECT_EQ(settings.body_budget, 6u);
  EXPECT_EQ(settings.worker_threads, 8u);
  EXPECT_EQ(settings.connections_per_address, 16u);
  EXPECT_EQ(settings.minimum_body_rate, 512u);
  EXPECT_EQ(settings.whole_body_rate, 2048u);
  EXPECT_EQ(settings.sessionless_body_time, std::chrono::seconds(20));
  EXPECT_EQ(settings.shutdown_time, std::chrono::seconds(3));
}

TEST(HostSettings, RefusesANumberThatIsNotPositive) {
  // "12k" shows a number with a suffix is refused whole, not read as 12.
  for (const char* value : {"0", "-1", "ten", "12k"}) {
    TempFolder folder;
    folder.WriteFile("config.ini", std::string("[Host]\nWorker Threads=") + value + "\n");
    try {
      ReadHostSettings(folder.Path());
      ADD_FAILURE() << value << " accepted";
    } catch (const std::runtime_error& error) {
      // Folder().Path() ends in a separator, so the message names the file as its full path.
      EXPECT_EQ(std::string(error.what()),
                folder.Path() + "config.ini: [Host] Worker Threads wants a positive number, not \"" +
                    value + "\"");
    }
  }
}

}  // namespace
}  // namespace vex::host
