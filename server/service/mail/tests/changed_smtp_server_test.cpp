// Mail after an administrator moved it to another SMTP server and kept the user name, so that the
// stored password was dropped: each of the server's senders sends it there without a login (the old
// account's name included) until a password is typed for that server.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/settings/tests/temp_folder.h"
#include "server/dispatch/event_repository.h"
#include "server/service/mail/outgoing_mail.h"
#include "server/service/mail/server_agent.h"
#include "server/service/mail/tests/mail_scene.h"
#include "server/service/service_areas.h"
#include "server/service/tvex_service.h"
#include "vexlib/registry.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

struct Sender {
  const char* name;
  // Makes the server send one mail; `round` tells the mails of a case apart.
  std::function<void(MailScene&, int round)> send;
};

// An environment of the served folder beside the served one, as the server agent's is.
std::unique_ptr<ServiceEnvironment> ServedEnvironment(MailScene& scene) {
  return std::make_unique<ServiceEnvironment>(WithTrailingSlash(scene.Served().Host().Folder().Path()), ServiceAreas());
}

void SendImmediately(MailScene& scene, int round) {
  ASSERT_EQ(scene.Service().SendMessage(scene.Token(), "cust@example.org", "", "", "Clerk", "clerk@example.org", 2,
                                        "Mail " + std::to_string(round), "Body", "",
                                        contract::TSendOption::sopSendImmediately, nullptr, "",
                                        contract::TMessageAction::MESSAGE_ACTION_SEND, false),
            TResultCode::VEX_RESULT_OK);
}

void SendQueuedAtAMailCheck(MailScene& scene, int round) {
  const std::string subject = "Queued " + std::to_string(round);
  scene.Sql("INSERT INTO qmMessages (FolderId, Status, Subject, Sender, Recipients, DateReceived) VALUES (-2, 3, '" +
            subject + "', 'desk@example.org', 'cust@example.org', LOCALTIMESTAMP) RETURNING Id");
  scene.CheckMail();
}

// The server agent runs until its pass has sent the alert.
void SendAnAlertByTheServerAgent(MailScene& scene, int round) {
  scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
  const std::string item = "Dentist " + std::to_string(round);
  const std::string alert = scene.Sql(
      "INSERT INTO qmAlerts (ItemType, ItemDescription, AlertType, AlertTimeInfo, Email) VALUES ('qmAppointments', '" +
      item + "', 3, LOCALTIMESTAMP, 'tech@example.org') RETURNING Id");
  const std::unique_ptr<ServiceEnvironment> environment = ServedEnvironment(scene);
  dispatch::InMemoryEventRepository events(contract::Registry());
  ServerAgent agent(*environment, [&environment] { return std::make_unique<TVexService>(*environment); }, events,
                    std::chrono::milliseconds{20});
  for (int wait = 0; wait < 400 && scene.Sql("SELECT Sent FROM qmAlerts WHERE Id = " + alert) != "1"; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds{25});
}

void SendTheLoginDetailsOfANewUser(MailScene& scene, int round) {
  contract::TUser user;
  user.UserName = "Mailed" + std::to_string(round);
  user.Email = "mailed@example.org";
  bool send = true;
  std::int32_t id = 0;
  ASSERT_EQ(scene.Service().CreateUser(scene.Served().AdminToken(), &user, send, id), TResultCode::VEX_RESULT_OK);
}

// As a generated report is mailed to the user who asked for it.
void MailAFileToItsCaller(MailScene& scene, int) {
  const vex::testing::TempFolder folder;
  folder.WriteFile("Inventory.pdf", "%PDF-1.4\n");
  const std::string clerk = scene.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Clerk'");
  scene.Sql("UPDATE qmContacts SET Email = 'clerk@example.org' WHERE Id = " + clerk + " RETURNING Id");
  const std::unique_ptr<ServiceEnvironment> environment = ServedEnvironment(scene);
  ServiceContext context(*environment);
  context.Activate({});
  context.user_id = std::stoi(clerk);
  EXPECT_TRUE(MailFileToUser(context, {folder.Path() + "Inventory.pdf", "Inventory.PDF", "Inventory", "Report"}));
  context.Deactivate();
}

void PrintTo(const Sender& sender, std::ostream* out) { *out << sender.name; }

class ChangedSmtpServer : public ::testing::TestWithParam<Sender> {
 protected:
  ChangedSmtpServer() {
    scene_.Set(setting::kSmtpServer, std::string("mail.old.example"));
    scene_.Set(setting::kSmtpUsername, std::string("olduser"));
    scene_.Set(setting::kSmtpPassword, std::string("old secret"));
  }

  // The administrator points the mail at `port` on this machine in the System Settings, typing a
  // password or leaving the stored one's placeholder.
  void MoveMailTo(int port, const std::optional<std::string>& typed) {
    std::unique_ptr<contract::TSystemSettings> settings;
    ASSERT_EQ(scene_.Service().GetSystemSettings(scene_.Served().AdminToken(), settings), TResultCode::VEX_RESULT_OK);
    settings->SMTPServer = "127.0.0.1";
    settings->SMTPPort = port;
    if (typed) settings->SMTPPassword = *typed;
    ASSERT_EQ(scene_.Service().SetSystemSettings(scene_.Served().AdminToken(), settings.get()),
              TResultCode::VEX_RESULT_OK);
  }

  MailScene scene_;
};

TEST_P(ChangedSmtpServer, SendsWithoutALoginUntilAPasswordIsTypedForTheNewServer) {
  MoveMailTo(scene_.Smtp().Port(), std::nullopt);
  GetParam().send(scene_, 1);
  EXPECT_EQ(scene_.Smtp().WaitForMessages(1).size(), 1u);
  EXPECT_EQ(scene_.Smtp().AuthCommands(), std::vector<std::string>{});

  const mail::testing::SmtpSink guarded(mail::testing::Login{"olduser", "new secret"});
  MoveMailTo(guarded.Port(), "new secret");
  GetParam().send(scene_, 2);
  EXPECT_EQ(guarded.WaitForMessages(1).size(), 1u) << "the login was made";
}

INSTANTIATE_TEST_SUITE_P(Senders, ChangedSmtpServer,
                         ::testing::Values(Sender{"ImmediateMail", SendImmediately},
                                           Sender{"QueuedMailAtAMailCheck", SendQueuedAtAMailCheck},
                                           Sender{"ServerAgentAlert", SendAnAlertByTheServerAgent},
                                           Sender{"NewUserLoginDetails", SendTheLoginDetailsOfANewUser},
                                           Sender{"MailedReport", MailAFileToItsCaller}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::service::testing
