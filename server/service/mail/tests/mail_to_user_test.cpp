// A file mailed to the calling user, as generated reports are: the routine run in a call of its
// own beside the served service, against the scene's real SMTP server.
#include <gtest/gtest.h>

#include "platform/settings/tests/temp_folder.h"
#include "received_mail.h"
#include "server/service/mail/outgoing_mail.h"
#include "server/service/mail/tests/mail_scene.h"
#include "server/service/service_areas.h"

namespace vex::service::testing {
namespace {

const std::string kPdf("%PDF-1.4\n\0\xff\xfe\r\n.\r\nbinary", 21);

class MailFileToUserTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteFile("Inventory.pdf", kPdf); }

  // As a call of the clerk's, his profile e-mail being `email`.
  bool MailAsClerk(const std::string& email) {
    const std::string clerk = scene_.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Clerk'");
    scene_.Sql("UPDATE qmContacts SET Email = '" + email + "' WHERE Id = " + clerk + " RETURNING Id");
    context_.Activate({});
    context_.user_id = std::stoi(clerk);
    const bool sent = MailFileToUser(
        context_, {folder_.Path() + "Inventory.pdf", "Inventory 2026.PDF", "Inventory", "Report attached: Inventory"});
    context_.Deactivate();
    return sent;
  }

  MailScene scene_;
  vex::testing::TempFolder folder_;
  ServiceEnvironment environment_{WithTrailingSlash(scene_.Served().Host().Folder().Path()), ServiceAreas()};
  ServiceContext context_{environment_};
};

TEST_F(MailFileToUserTest, TheFileArrivesUnderItsNameFromTheServerToTheCaller) {
  ASSERT_TRUE(MailAsClerk(" clerk@example.org "));
  const auto received = scene_.Smtp().WaitForMessages(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].recipients, std::vector<std::string>{"clerk@example.org"});
  const auto mail = mail::testing::ParseMail(received[0].data);
  EXPECT_EQ(mail.from, "VEX Server <desk@example.org>");
  EXPECT_EQ(mail.subject, "Inventory");
  EXPECT_NE(mail.body.find("Report attached: Inventory"), std::string::npos) << mail.body;
  ASSERT_EQ(mail.attachments.size(), 1u);
  const std::vector<std::uint8_t>& bytes = mail.attachments.begin()->second;
  EXPECT_EQ(mail.attachments.begin()->first, "Inventory 2026.PDF");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kPdf);
}

// With no SMTP server set, any attempt to connect would be in the event log.
TEST_F(MailFileToUserTest, NoAddressTriesNoConnectionAndNoServerIsLogged) {
  scene_.Set(setting::kSmtpServer, std::string(" "));
  for (const char* email : {"", "clerk", "clerk@", "@example.org"}) {
    SCOPED_TRACE(email);
    EXPECT_FALSE(MailAsClerk(email));
  }
  EXPECT_EQ(scene_.EventLog().find("SMTP"), std::string::npos) << scene_.EventLog();

  EXPECT_FALSE(MailAsClerk("clerk@example.org"));
  EXPECT_NE(scene_.EventLog().find("Error connecting to SMTP server: No SMTP server configured"), std::string::npos)
      << scene_.EventLog();
  EXPECT_TRUE(scene_.Smtp().WaitForMessages(1, std::chrono::milliseconds{300}).empty());
}

}  // namespace
}  // namespace vex::service::testing
