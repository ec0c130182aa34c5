/*
 * Checks how LoadServerPaths derives its folders from a data folder and that folder's config.ini,
 * and how SetAppPath sets only the working folder.
 */
#include "vex/settings/server_paths.h"

#include <gtest/gtest.h>

#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(ServerPaths, WithoutConfigEverythingLivesInTheDataFolder) {
  testing::TempFolder folder;
  LoadServerPaths(folder.Path());
  const auto paths = CurrentServerPaths();
  EXPECT_EQ(paths.AppPath, folder.Path());
  EXPECT_EQ(paths.UploadsPath, folder.Path() + "Attachments/");
  EXPECT_EQ(paths.AttachmentsPath, folder.Path() + "Attachments/");
  EXPECT_EQ(paths.TempPath, folder.Path() + "Temp/");
  EXPECT_EQ(paths.ConfigServerURL, "");
}

TEST(ServerPaths, ConfiguredFoldersGainATrailingSlash) {
  testing::TempFolder folder;
  folder.WriteFile("config.ini",
                   "[paths]\nworking=/srv/vex\nUploads=/srv/up/\nAttachments=\n"
                   "ServerURL=http://host/VexServer.dll\n");
  // The data folder is passed without its trailing slash; the expected values show that a slash is
  // added and that config.ini is still found.
  LoadServerPaths(folder.Path().substr(0, folder.Path().size() - 1));
  const auto paths = CurrentServerPaths();
  EXPECT_EQ(paths.AppPath, "/srv/vex/");
  EXPECT_EQ(paths.UploadsPath, "/srv/up/");
  EXPECT_EQ(paths.AttachmentsPath, folder.Path() + "Attachments/");  // empty value: default
  // TempPath follows the configured working folder, not the data folder: /srv/vex, then a slash,
  // then Temp/.
  EXPECT_EQ(paths.TempPath, "/srv/vex/Temp/");
  EXPECT_EQ(paths.ConfigServerURL, "http://host/VexServer.dll");
}

TEST(ServerPaths, TheAgentSetsOnlyItsWorkingFolder) {
  SetAppPath("/opt/agent");
  EXPECT_EQ(AppPath(), "/opt/agent/");
  // SetAppPath derives no other folder, so TempPath stays empty.
  EXPECT_EQ(CurrentServerPaths().TempPath, "");
}

}  // namespace
}  // namespace vex
