// The client's settings file: per-server names, types and enciphered values.
#include "client/shell/session/client_settings.h"

#include <QDir>

#include <gtest/gtest.h>

#include "client/shell/session/scan_settings.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client {
namespace {

// Each test gets a fresh settings file in its own temporary folder.
class SettingsTest : public ::testing::Test {
 protected:
  vex::testing::TempFolder folder_;
  ClientSettings settings_{QString::fromStdString(folder_.Path() + "client.ini")};
};

TEST_F(SettingsTest, ServerNamesKeepTheirSlashesAndColons) {
  // The server part is cut before VexServer.dll, and the name is trimmed and joined to it with one
  // space. A library-only server gives an empty server part.
  const QString name = ClientSettings::ServerSettingName("https://desk.example.org:8443/vex/VexServer.dll/BIN", " LastUserName ");
  EXPECT_EQ(name, "https://desk.example.org:8443/vex LastUserName");
  EXPECT_EQ(ClientSettings::ServerSettingName("https://desk.example.org:8443/vex/", "LastUserName"), name);
  EXPECT_EQ(ClientSettings::ServerSettingName("VexServer.dll", "AuthenticationCode"), " AuthenticationCode");
  settings_.WriteString(name, "ann");
  settings_.WriteString(ClientSettings::ServerSettingName("http://other:80/vex", "LastUserName"), "bob");
  // Rereading from the file shows that values survive a fresh instance, and that slashes and
  // colons did not split the name.
  ClientSettings reread(settings_.FileName());
  EXPECT_EQ(reread.ReadString(name), "ann");
  EXPECT_EQ(reread.ReadString("https:"), "") << "no group was made of the address";
}

TEST_F(SettingsTest, AValueOfAnotherTypeIsRefused) {
  settings_.WriteString("Event Check Interval", "soon");
  // A stored text read as a number or a bool raises SettingTypeError rather than giving the
  // default; only a missing name gives the default.
  EXPECT_THROW(settings_.ReadInteger("Event Check Interval", 30000), SettingTypeError);
  EXPECT_THROW(settings_.ReadBool("Event Check Interval", false), SettingTypeError);
  EXPECT_EQ(settings_.ReadInteger("Poll Monitor Interval", 5000), 5000);
  settings_.WriteBool("Poll Server", false);
  EXPECT_FALSE(settings_.ReadBool("Poll Server", true));
}

TEST_F(SettingsTest, EncipheredValuesReadBackAndBadOnesReadEmpty) {
  settings_.WriteEncrypted("DB Password", "pa ss");
  EXPECT_EQ(settings_.ReadEncrypted("DB Password"), "pa ss");
  // The stored form differs from the plain text.
  EXPECT_NE(settings_.ReadString("DB Password"), "pa ss");
  settings_.WriteString("DB Password", "not hex");
  // A stored value that does not decipher gives an empty string, not the fallback; only a missing
  // value gives the fallback.
  EXPECT_EQ(settings_.ReadEncrypted("DB Password", "fallback"), "");
  EXPECT_EQ(settings_.ReadEncrypted("Missing", "fallback"), "fallback");
}

// Without settings the scan uses the user's own known_hosts and port 22; written settings replace
// both.
TEST_F(SettingsTest, ScanTrustsTheKnownHostsFileOfTheSettingOrTheUsersOwn) {
  EXPECT_EQ(ScanSshSettings(settings_).knownHosts, (QDir::homePath() + "/.ssh/known_hosts").toStdString());
  EXPECT_EQ(ScanSshSettings(settings_).port, 22);
  settings_.WriteString("Known Hosts File", "/etc/vex/known_hosts");
  settings_.WriteInteger("SSH Port", 2222);
  EXPECT_EQ(ScanSshSettings(settings_).knownHosts, "/etc/vex/known_hosts");
  EXPECT_EQ(ScanSshSettings(settings_).port, 2222);
}

}  // namespace
}  // namespace vex::client
