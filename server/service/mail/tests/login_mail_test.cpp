// A new user's password mailed to him.
#include <gtest/gtest.h>

#include "received_mail.h"
#include "server/service/mail/tests/mail_scene.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// The admin creates a user with send set, so the service mails generated login details; the test
// reads the password out of the mailed body and logs on with it.
TEST(LoginMail, AMailedPasswordReachesTheUserAndLogsHimOn) {
  MailScene scene;
  contract::TUser user;
  user.UserName = "Mailed";
  user.Email = "mailed@example.org";
  bool send = true;
  std::int32_t id = 0;
  // CreateUser takes send and id by reference: on success send stays true and id becomes the new
  // user's positive id.
  ASSERT_EQ(scene.Service().CreateUser(scene.Served().AdminToken(), &user, send, id), TResultCode::VEX_RESULT_OK);
  EXPECT_TRUE(send);
  EXPECT_GT(id, 0);
  const auto mails = scene.Smtp().WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"mailed@example.org"});
  const auto mail = mail::testing::ParseMail(mails[0].data);
  EXPECT_EQ(mail.subject, "Your VEX Server login details");
  const auto at = mail.body.find("Password: ");
  ASSERT_NE(at, std::string::npos) << mail.body;
  // "Password: " is 10 characters long, so the password starts at at + 10; the test takes the 8
  // characters after it.
  const std::string password = mail.body.substr(at + 10, 8);
  EXPECT_NE(mail.body.find("Username: Mailed"), std::string::npos);
  scene.Served().LogOn("Mailed", password);
}

TEST(LoginMail, AMailThatFailsLeavesNoUserBehind) {
  MailScene scene;
  // A closed SMTP port makes the mailing fail.
  scene.Set(setting::kSmtpPort, mail::testing::ClosedPort());
  contract::TUser user;
  user.UserName = "Unmailed";
  user.Email = "unmailed@example.org";
  // The access item gives the user a module-user row, so a failed creation must also take that row
  // away.
  user.Access->AddItem(contract::TModuleCode::modHelpDesk);
  bool send = true;
  std::int32_t id = 0;
  EXPECT_EQ(scene.Service().CreateUser(scene.Served().AdminToken(), &user, send, id),
            TResultCode::VEX_RESULT_PASSWORD_FAILURE);
  EXPECT_FALSE(send);
  // After the failure, no contact or user config named Unmailed may remain.
  EXPECT_EQ(scene.Sql("SELECT count(*) FROM qmContacts WHERE FileAs = 'Unmailed'"), "0");
  EXPECT_EQ(scene.Sql("SELECT count(*) FROM qmUserConfigs WHERE UserName = 'Unmailed'"), "0");
  // The left join keeps module users with no matching user config; a count of "0" means no orphan
  // access rows were left.
  EXPECT_EQ(scene.Sql("SELECT count(*) FROM qmModuleUsers m LEFT JOIN qmUserConfigs u ON u.ProfileId = m.UserId "
                      "WHERE u.ProfileId IS NULL"),
            "0");
}

}  // namespace
}  // namespace vex::service::testing
