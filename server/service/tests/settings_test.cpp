// System settings: only administrators read and write them; what is written reads back, the mail
// passwords as a placeholder that keeps them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <httplib.h>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/tests/byte_builder.h"
#include "platform/settings/tests/mount_namespace.h"
#include "server/service/tests/support/linked_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/settings/ini_document.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

SettingsFile ServedSettings(const ServedService& served) {
  return SettingsFile(WithTrailingSlash(served.Host().Folder().Path()) + "settings.ini");
}

TEST(SystemSettings, WhatIsWrittenReadsBackWithPasswordsAndMultiLineText) {
  ServedService served;
  contract::TSystemSettings written;
  written.SMTPServer = "mail.example.org";
  written.SMTPPort = 587;
  written.SMTPPassword = "p=w%d";
  written.POPPassword = "pop secret";
  written.CallTrackingTagMessage = "a=b\n100% sure\r\nend";
  written.CheckMail = true;
  written.CheckMailMinutes = 12;
  written.DefaultCurrency = "EUR";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), &written), TResultCode::VEX_RESULT_OK);

  std::unique_ptr<contract::TSystemSettings> read;
  ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(read->SMTPServer, "mail.example.org");
  EXPECT_EQ(read->SMTPPort, 587);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kSmtpPassword), "p=w%d");
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kPopPassword), "pop secret");
  EXPECT_EQ(read->CallTrackingTagMessage, "a=b\n100% sure\r\nend");
  EXPECT_TRUE(read->CheckMail);
  EXPECT_EQ(read->CheckMailMinutes, 12);
  EXPECT_EQ(read->DefaultCurrency, "EUR");
  EXPECT_EQ(served.Host().Folder().ReadFile("settings.ini").find("p=w%d"), std::string::npos);
}

// The passwords never travel back in clear: a stored one reads as a placeholder, which sent back
// keeps it; a typed one replaces it and an emptied one clears it.
TEST(SystemSettings, StoredPasswordsLeaveOnlyAsAPlaceholderThatKeepsThem) {
  ServedService served;
  contract::TSystemSettings written;
  written.SMTPPassword = "smtp secret";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), &written), TResultCode::VEX_RESULT_OK);
  std::unique_ptr<contract::TSystemSettings> read;
  ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(read->POPPassword, "") << "none stored, none shown";
  const std::string placeholder = read->SMTPPassword;
  EXPECT_FALSE(placeholder.empty());
  EXPECT_EQ(placeholder.find("secret"), std::string::npos);

  read->SMTPSenderName = "Help desk";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kSmtpPassword), "smtp secret");

  read->SMTPPassword = "new secret";
  read->POPPassword = "pop secret";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kSmtpPassword), "new secret");
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kPopPassword), "pop secret");

  read->SMTPPassword = "";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kSmtpPassword), "");
  ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(read->SMTPPassword, "");
  EXPECT_EQ(read->POPPassword, placeholder);
}

// The initial password an administrator gives is kept enciphered and leaves only as the
// placeholder, which keeps it; a new user whose password is not mailed logs on with it, and a reset
// gives it again.
TEST(SystemSettings, TheInitialPasswordIsKeptLikeTheMailPasswordsAndNewUsersLogOnWithIt) {
  ServedService served;
  WriteServedSetting(served.Host(), kInitialPassword, "");
  std::unique_ptr<contract::TSystemSettings> read;
  ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(read->InitialPassword, "") << "none stored, none shown";
  read->InitialPassword = "Welcome 2027";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "Welcome 2027");
  EXPECT_EQ(served.Host().Folder().ReadFile("settings.ini").find("Welcome"), std::string::npos);

  ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
  ASSERT_TRUE(read->InitialPassword);
  EXPECT_FALSE(read->InitialPassword->empty());
  EXPECT_EQ(read->InitialPassword->find("Welcome"), std::string::npos);
  read->SMTPSenderName = "Help desk";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "Welcome 2027") << "the placeholder keeps it";

  CreateUser(served.Service(), served.AdminToken(), "Newcomer", {contract::TModuleCode::modHelpDesk});
  EXPECT_EQ(LogonCode(served.Service(), "Newcomer", "Welcome 2027"), 0);
  auto newcomer = served.LogOn("Newcomer", "Welcome 2027");
  ASSERT_EQ(served.Service().UpdateProfilePassword(newcomer->AuthenticationCode, "Welcome 2027", "his own"),
            TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(served.Service().ResetPassword(served.AdminToken(), newcomer->Id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(LogonCode(served.Service(), "Newcomer", "Welcome 2027"), 0) << "a reset gives it again";

  read->InitialPassword = "";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "") << "emptied, it is cleared";
  // Then there is none: a new user has no password at all until he is given one.
  CreateUser(served.Service(), served.AdminToken(), "Latecomer", {contract::TModuleCode::modHelpDesk});
  EXPECT_EQ(LogonCode(served.Service(), "Latecomer", ""), 1);
  EXPECT_EQ(QueryValue(served.Catalog(), "SELECT Password IS NULL FROM qmUsers WHERE UserName = 'Latecomer'"), "t");
}

// A caller written to the service contract before it gained the initial password sends none,
// over either channel: its save writes what it sends and keeps the stored initial password.
TEST(SystemSettings, ASaveWithoutTheInitialPasswordKeepsIt) {
  ServedService served;
  WriteServedSetting(served.Host(), kInitialPassword, "kept");
  const auto stored = [&](setting::Text key) { return setting::ReadSetting(ServedSettings(served), key); };
  // The binary message as that caller writes it: the struct's fields in the contract's order.
  rpc::testing::ByteBuilder older = rpc::testing::ByteBuilder::PlainRequest("VexService", "SetSystemSettings");
  older.Str(served.AdminToken()).U8(1).Str("TSystemSettings");
  older.Str("alerts@example.org").Str("Alerts").Str("").Str("").Str("[Call").Str("").Str("");  // ... to CategoryURLFormat
  older.U32(0).U32(10).Str("$").Str("USD").U32(0).U32(30).U32(76);  // CheckMail to LineLength
  older.Str("").U32(110).Str("").Str("").Str("").Str("").U32(25);   // POPPassword to SMTPPort
  older.Str("desk@example.org").Str("Binary caller").Str("smtp.example.org").Str("").Str("").U32(1);
  httplib::Client client = served.Host().Client();
  const rpc::Bytes& body = older;
  const auto binary = client.Post("/VexServer.dll/BIN", std::string(body.begin(), body.end()), "application/octet-stream");
  ASSERT_TRUE(binary);
  rpc::BinaryMessage answer(contract::Registry());
  rpc::ValueReader& values = answer.Read(rpc::Bytes(binary->body.begin(), binary->body.end()));
  EXPECT_EQ(rpc::ReadEnumValue<TResultCode>(values, "Result"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(stored(setting::kSmtpSenderName), "Binary caller");
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kLineLength), 76);
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "kept");

  const auto soap = client.Post(
      "/VexServer.dll/SOAP",
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:SetSystemSettings "
      "xmlns:NS1=\"urn:VexLib-VexService\"><aAuthenticationCode>" + served.AdminToken() +
          "</aAuthenticationCode><aSystemSettings><SMTPServer>smtp.example.org</SMTPServer><SMTPPort>25</SMTPPort>"
          "<SMTPUsername/><SMTPPassword/><WrapText>true</WrapText><LineLength>72</LineLength>"
          "<SMTPSenderName>SOAP caller</SMTPSenderName><SMTPOrganization/><SMTPSenderAddress/><POPServer/>"
          "<POPPort>110</POPPort><POPUserName/><POPPassword/><CheckMail>false</CheckMail>"
          "<CheckMailMinutes>10</CheckMailMinutes><DeleteMail>false</DeleteMail>"
          "<DeleteMailMinutes>30</DeleteMailMinutes><CallTrackingTag/><CallTrackingTagMessage/><AlertsAddress/>"
          "<AlertsReturnTo/><AlertsFromName/><DefaultCurrency>USD</DefaultCurrency><CurrencySymbol>$</CurrencySymbol>"
          "<TOCURLFormat/><CategoryURLFormat/><ArticleURLFormat/></aSystemSettings></NS1:SetSystemSettings>"
          "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
      "text/xml");
  ASSERT_TRUE(soap);
  EXPECT_EQ(soap->status, 200) << soap->body;
  EXPECT_NE(soap->body.find(">VEX_RESULT_OK<"), std::string::npos) << soap->body;
  EXPECT_EQ(stored(setting::kSmtpSenderName), "SOAP caller");
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "kept");

  // The program's own proxy leaves it out alike when it holds none.
  contract::TSystemSettings none;
  none.SMTPSenderName = "Proxy caller";
  ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), &none), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(stored(setting::kSmtpSenderName), "Proxy caller");
  EXPECT_EQ(setting::ReadSetting(ServedSettings(served), kInitialPassword), "kept");
}

// A stored password goes only to the server, port and user it was typed for: the placeholder
// sent back with any of them changed drops it (the next mail then logs on with none), unless a
// new password comes with the change.
TEST(SystemSettings, ThePlaceholderWithAnotherMailServerDropsThePassword) {
  struct Case {
    const char* change;
    std::function<void(contract::TSystemSettings&)> edit;
    const char* smtp_password;
    const char* pop_password;
  };
  const Case cases[] = {
      {"nothing", [](auto&) {}, "smtp secret", "pop secret"},
      {"SMTP server", [](auto& s) { s.SMTPServer = "mail.attacker.example"; }, "", "pop secret"},
      {"SMTP port", [](auto& s) { s.SMTPPort = 2525; }, "", "pop secret"},
      {"SMTP user", [](auto& s) { s.SMTPUsername = "someone"; }, "", "pop secret"},
      {"SMTP server with a new password",
       [](auto& s) { s.SMTPServer = "mail2.example.org", s.SMTPPassword = "typed"; }, "typed", "pop secret"},
      {"POP server", [](auto& s) { s.POPServer = "pop.attacker.example"; }, "smtp secret", ""},
      {"POP port", [](auto& s) { s.POPPort = 995; }, "smtp secret", ""},
      {"POP user", [](auto& s) { s.POPUserName = "someone"; }, "smtp secret", ""},
  };
  ServedService served;
  for (const Case& c : cases) {
    contract::TSystemSettings stored;
    stored.SMTPServer = "mail.example.org";
    stored.SMTPPort = 587;
    stored.SMTPUsername = "sender";
    stored.SMTPPassword = "smtp secret";
    stored.POPServer = "pop.example.org";
    stored.POPPort = 110;
    stored.POPUserName = "helpdesk";
    stored.POPPassword = "pop secret";
    ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), &stored), TResultCode::VEX_RESULT_OK);
    std::unique_ptr<contract::TSystemSettings> read;
    ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
    c.edit(*read);
    ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kSmtpPassword), c.smtp_password) << c.change;
    EXPECT_EQ(setting::ReadSetting(ServedSettings(served), setting::kPopPassword), c.pop_password) << c.change;
  }
}

// The served settings.ini reached by a path whose changes its folder's watch does not see.
struct OutsideChange {
  const char* name;
  // Sets the second path up in `other`; answers the path of the settings.ini the server now reads.
  std::function<std::string(const HostedService&, const vex::testing::TempFolder& other)> prepare;
  // Makes `text` the content of the served settings.ini through the second path.
  std::function<void(const vex::testing::TempFolder& other, const std::string& text)> change;
};

// The working folder a link in `other` to a folder there with a copy of the served settings.ini;
// a change writes a new folder and switches the link to it at once, as a release switch does.
void SwitchWorkingFolder(const vex::testing::TempFolder& other, const std::string& text) {
  std::string release = "1";
  while (std::filesystem::exists(other.Path() + release)) release = std::to_string(std::stoi(release) + 1);
  std::filesystem::create_directory(other.Path() + release);
  other.WriteFile(release + "/settings.ini", text);
  std::filesystem::create_directory_symlink(release, other.Path() + "cur.new");
  std::filesystem::rename(other.Path() + "cur.new", other.Path() + "cur");
}

const OutsideChange kOutsideChanges[] = {
    {"a hard link edited in place through another folder",
     [](const HostedService& host, const vex::testing::TempFolder& other) {
       const std::string served = host.Folder().Path() + "settings.ini";
       EXPECT_EQ(::link(served.c_str(), (other.Path() + "settings.ini").c_str()), 0);
       return served;
     },
     [](const vex::testing::TempFolder& other, const std::string& text) { other.WriteFile("settings.ini", text); }},
    {"the working folder a link switched to another folder",
     [](const HostedService& host, const vex::testing::TempFolder& other) {
       SwitchWorkingFolder(other, host.Folder().ReadFile("settings.ini"));
       host.Folder().WriteFile("config.ini", "[Paths]\nWorking=" + other.Path() + "cur/\n");
       return other.Path() + "cur/settings.ini";
     },
     SwitchWorkingFolder},
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string WithValue(const std::string& text, std::string_view key, std::string_view value) {
  auto document = IniDocument::Parse(text);
  document.SetValue("Settings", key, value);
  return document.Text();
}

// A change the watch cannot see is read within a second (the bound here only ends a test that
// fails), and a write right after one keeps what it brought besides what it writes.
TEST(SystemSettings, AChangeByAPathTheWatchDoesNotSeeIsReadSoonAndKeptByTheNextWrite) {
  for (const OutsideChange& c : kOutsideChanges) {
    SCOPED_TRACE(c.name);
    ServedService served;
    const vex::testing::TempFolder other;
    const std::string path = c.prepare(served.Host(), other);
    std::unique_ptr<contract::TSystemSettings> read;
    ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
    ASSERT_EQ(read->SMTPServer, "");

    c.change(other, WithValue(ReadWholeFile(path), "SMTP Server", "changed.example"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
    while (read->SMTPServer != "changed.example" && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds{20});
      ASSERT_EQ(served.Service().GetSystemSettings(served.AdminToken(), read), TResultCode::VEX_RESULT_OK);
    }
    EXPECT_EQ(read->SMTPServer, "changed.example");

    c.change(other, WithValue(ReadWholeFile(path), "Monitor Hosts", "10.0.0.5"));
    read->DefaultCurrency = "EUR";
    ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), read.get()), TResultCode::VEX_RESULT_OK);
    const auto written = IniDocument::Parse(ReadWholeFile(path));
    EXPECT_EQ(written.Value("Settings", "Monitor Hosts"), "10.0.0.5");
    EXPECT_EQ(written.Value("Settings", "Default Currency"), "EUR");
    EXPECT_EQ(written.Value("Settings", "SMTP Server"), "changed.example");
    EXPECT_EQ(written.Value("Settings", "DB Catalog"), served.Catalog());
  }
}

// The "SMTP Server" the server reads once it is `expected`; a change made behind the folder's
// watch shows within a second (the bound here only ends a test that fails).
std::string SmtpServerOnceItIs(ServedService& served, const std::string& expected) {
  std::unique_ptr<contract::TSystemSettings> read;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
  for (;;) {
    if (served.Service().GetSystemSettings(served.AdminToken(), read) != TResultCode::VEX_RESULT_OK) return "refused";
    if (read->SMTPServer == expected || std::chrono::steady_clock::now() >= deadline) return read->SMTPServer;
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

// A settings.ini that is a second name of a file kept elsewhere stays one through the writes, so
// that an edit made there afterwards is what the server reads.
TEST(SystemSettings, ALinkedSettingsFileStaysLinkedAndAnEditMadeThroughItsOtherNameIsRead) {
  for (const LinkedSettings& linked : kLinkedSettings) {
    SCOPED_TRACE(linked.name);
    ServedService served;
    const vex::testing::TempFolder elsewhere;
    const std::string path = served.Host().Folder().Path() + "settings.ini";
    const std::string kept = elsewhere.Path() + "site.ini";
    linked.link(path, kept);
    contract::TSystemSettings written;
    written.SMTPServer = "mail.example.org";
    ASSERT_EQ(served.Service().SetSystemSettings(served.AdminToken(), &written), TResultCode::VEX_RESULT_OK);
    EXPECT_TRUE(SameFile(path, kept));
    EXPECT_EQ(SettingIn(kept, "SMTP Server"), "mail.example.org");

    EditSettingIn(kept, "SMTP Server", "edited.example");
    EXPECT_EQ(SmtpServerOnceItIs(served, "edited.example"), "edited.example");
  }
}

// A container is handed its settings.ini as a file mounted over the data folder's own, which
// cannot be replaced: the save is written into the mounted file in place, and an edit made to
// it from outside afterwards is what the server reads. The server runs in a mount namespace of
// the test's own (only root may make one; the test is skipped otherwise).
TEST(SystemSettings, ASettingsFileMountedOverTheFoldersOwnIsSavedInPlaceAndAnOutsideEditIsRead) {
  std::optional<ServedService> served;
  const vex::testing::TempFolder outside;
  const std::string mounted = outside.Path() + "settings.ini";
  const std::string no_namespace = vex::testing::InMountNamespaceOfItsOwn([&] {
    served.emplace();
    const std::string path = served->Host().Folder().Path() + "settings.ini";
    std::filesystem::copy_file(path, mounted);
    ASSERT_EQ(vex::testing::MountFileOver(mounted, path), "");
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
  contract::TSystemSettings written;
  written.SMTPServer = "mail.example.org";
  ASSERT_EQ(served->Service().SetSystemSettings(served->AdminToken(), &written), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(SettingIn(mounted, "SMTP Server"), "mail.example.org");
  EXPECT_EQ(SettingIn(mounted, "DB Catalog"), served->Catalog()) << "the other values kept";

  EditSettingIn(mounted, "SMTP Server", "edited.example");
  EXPECT_EQ(SmtpServerOnceItIs(*served, "edited.example"), "edited.example");
}

TEST(SystemSettings, AUserWithoutAdminGetsNothing) {
  ServedService served;
  const auto clerk = served.AddUser("Clerk", {contract::TModuleCode::modHelpDesk});
  contract::TSystemSettings written;
  written.InitialPassword = "initial secret";
  served.Service().SetSystemSettings(served.AdminToken(), &(written.SMTPPassword = "secret", written));
  std::unique_ptr<contract::TSystemSettings> read;
  EXPECT_EQ(served.Service().GetSystemSettings(clerk->AuthenticationCode, read), TResultCode::VEX_RESULT_ACCESS_DENIED);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->SMTPPassword, "");
  EXPECT_EQ(read->InitialPassword.value_or(""), "");
  EXPECT_EQ(served.Service().SetSystemSettings(clerk->AuthenticationCode, &written), TResultCode::VEX_RESULT_ACCESS_DENIED);
}

}  // namespace
}  // namespace vex::service::testing
