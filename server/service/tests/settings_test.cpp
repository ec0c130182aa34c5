// System settings: only administrators read and write them; what is written reads back.
#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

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
  EXPECT_EQ(read->SMTPPassword, "p=w%d");
  EXPECT_EQ(read->POPPassword, "pop secret");
  EXPECT_EQ(read->CallTrackingTagMessage, "a=b\n100% sure\r\nend");
  EXPECT_TRUE(read->CheckMail);
  EXPECT_EQ(read->CheckMailMinutes, 12);
  EXPECT_EQ(read->DefaultCurrency, "EUR");
  EXPECT_EQ(served.Host().Folder().ReadFile("settings.ini").find("p=w%d"), std::string::npos);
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
