// System settings: only administrators read and write them; what is written reads back, the mail
// passwords as a placeholder that keeps them.
#include <gtest/gtest.h>

#include <functional>

#include "server/service/tests/support/service_conversation.h"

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

TEST(SystemSettings, AUserWithoutAdminGetsNothing) {
  ServedService served;
  contract::TSystemSettings written;
  served.Service().SetSystemSettings(served.AdminToken(), &(written.SMTPPassword = "secret", written));
  const auto clerk = served.AddUser("Clerk", {contract::TModuleCode::modHelpDesk});
  std::unique_ptr<contract::TSystemSettings> read;
  EXPECT_EQ(served.Service().GetSystemSettings(clerk->AuthenticationCode, read), TResultCode::VEX_RESULT_ACCESS_DENIED);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->SMTPPassword, "");
  EXPECT_EQ(served.Service().SetSystemSettings(clerk->AuthenticationCode, &written), TResultCode::VEX_RESULT_ACCESS_DENIED);
}

}  // namespace
}  // namespace vex::service::testing
