// The server agent's checks, beside clients that check mail at the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/settings/tests/mount_namespace.h"
#include "platform/settings/tests/temp_folder.h"
#include "received_mail.h"
#include "server/dispatch/event_repository.h"
#include "server/service/mail/agent_timers.h"
#include "server/service/mail/server_agent.h"
#include "server/service/mail/tests/mail_scene.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/linked_settings.h"
#include "server/service/tvex_service.h"
#include "vexlib/registry.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

// The server process's agent over the scene's data folder, checking every 20 ms while it lives.
class RunningAgent {
 public:
  // The factory lambda captures this and builds each service over environment_, so it is valid
  // only while this RunningAgent lives. events_ is not in the list but is set by its default
  // initializer; it is still built before agent_, because members are built in declaration order.
  explicit RunningAgent(MailScene& scene)
      : environment_(WithTrailingSlash(scene.Served().Host().Folder().Path()), ServiceAreas()),
        agent_(environment_, [this] { return std::make_unique<TVexService>(environment_); }, events_,
               std::chrono::milliseconds{20}) {}

 private:
  // Declared first, so it exists before agent_ takes it and outlives agent_, since members are
  // destroyed in reverse order.
  ServiceEnvironment environment_;
  // The agent's event repository, held in memory over the contract registry; declared before
  // agent_ for the same reason as environment_.
  dispatch::InMemoryEventRepository events_{contract::Registry()};
  // Declared last, so it is destroyed first: leaving a RunningAgent's scope stops the agent before
  // the environment and events it uses go.
  ServerAgent agent_;
};

// The agent moves its timer on in the file the link names: an edit made there afterwards is what
// the server reads.
TEST(ServerAgent, ItsTimerWriteKeepsALinkedSettingsFile) {
  // Each kind of link gets a fresh scene, so one kind's timer write cannot leave a value the next
  // kind would find.
  for (const LinkedSettings& linked : kLinkedSettings) {
    SCOPED_TRACE(linked.name);
    MailScene scene;
    // A date long past, so the agent's first pass finds the alert timer due and writes its next
    // value.
    scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
    const vex::testing::TempFolder elsewhere;
    const std::string served = WithTrailingSlash(scene.Served().Host().Folder().Path()) + "settings.ini";
    const std::string kept = elsewhere.Path() + "site.ini";
    // After this, served is reached through the link and the real file is kept in the other
    // folder.
    linked.link(served, kept);
    const auto before = SettingIn(kept, setting::kNextAlertCheck.name);
    {
      RunningAgent agent(scene);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
      // The wait ends on a new value, on the two paths no longer being one file, or after 20 s; a
      // write that replaced the link ends the wait at once instead of after the deadline.
      while (SettingIn(kept, setting::kNextAlertCheck.name) == before && SameFile(served, kept) &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    // The value must have moved, and the link must still hold, so the write went through it.
    EXPECT_NE(SettingIn(kept, setting::kNextAlertCheck.name), before);
    EXPECT_TRUE(SameFile(served, kept));
    // An edit made in the kept file must be read back through the served path, which proves both
    // names still reach one file.
    EditSettingIn(kept, "SMTP Organization", "Edited elsewhere");
    EXPECT_EQ(SettingIn(served, "SMTP Organization"), "Edited elsewhere");
  }
}

// A settings.ini mounted over the data folder's own, as a container is handed it, cannot be
// replaced: the agent's timer moves on in the mounted file, written in place, and nothing is
// logged. The agent runs in a mount namespace of the test's own (root only; skipped otherwise).
TEST(ServerAgent, ItsTimerWriteMovesOnInASettingsFileMountedOverTheFoldersOwn) {
  MailScene scene;
  scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
  const std::string settings = WithTrailingSlash(scene.Served().Host().Folder().Path()) + "settings.ini";
  const vex::testing::TempFolder outside;
  const std::string mounted = outside.Path() + "settings.ini";
  // The copy starts with the same values, including the past timer, so the agent finds it due
  // through the mount.
  std::filesystem::copy_file(settings, mounted);
  const auto before = SettingIn(mounted, setting::kNextAlertCheck.name);
  // The returned text is empty when the namespace was had; otherwise it says why, and the test is
  // skipped after the lambda returns. An ASSERT inside the lambda ends only the lambda.
  const std::string no_namespace = vex::testing::InMountNamespaceOfItsOwn([&] {
    ASSERT_EQ(vex::testing::MountFileOver(mounted, settings), "");
    RunningAgent agent(scene);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
    while (SettingIn(mounted, setting::kNextAlertCheck.name) == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds{20});
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
  EXPECT_NE(SettingIn(mounted, setting::kNextAlertCheck.name), before);
  // The text searched for is the start of what AgentTimerDue logs when a write fails, as the next
  // test shows.
  EXPECT_EQ(scene.EventLog().find("was not moved on"), std::string::npos) << scene.EventLog();
}

// A timer the file does not take is kept by the process: its check waits its interval as before
// and the failure is told once, not at every pass, until the file takes the timer again.
TEST(ServerAgent, ATimerTheFileDoesNotTakeStillWaitsItsIntervalAndIsToldOnce) {
  const vex::testing::TempFolder folder;
  // The folder is never made until later, so writing settings.ini inside it fails until then.
  const std::string missing = folder.Path() + "not yet/";
  const SettingsFile settings(missing + "settings.ini");
  std::vector<std::string> told;
  const auto log = [&](const std::string& text) { told.push_back(text); };
  // DateTime counts days, so one minute is 1/1440 of a day; the interval of 5 passed below is in
  // minutes.
  constexpr double kAMinute = 1.0 / (24 * 60);
  const double start = 46000.5;
  // At start the timer is due. The write of start+5 min fails, but the process keeps that value,
  // so at +4 min the timer is not due. At +6 min it is due again and its next time becomes +11
  // min.
  EXPECT_TRUE(AgentTimerDue(settings, setting::kNextAlertCheck, {start}, 5, log));
  EXPECT_FALSE(AgentTimerDue(settings, setting::kNextAlertCheck, {start + 4 * kAMinute}, 5, log));
  EXPECT_TRUE(AgentTimerDue(settings, setting::kNextAlertCheck, {start + 6 * kAMinute}, 5, log));
  // Both failed writes told only one line.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("\"Next Alert Check\" was not moved on: Unable to write to settings.ini", 0), 0u) << told[0];

  // Once the folder exists, writes succeed. At +10 min the timer is not due, since it was kept at
  // +11; at +12 it is due and writes +12+5 = +17 min into the file.
  std::filesystem::create_directory(missing);
  EXPECT_FALSE(AgentTimerDue(settings, setting::kNextAlertCheck, {start + 10 * kAMinute}, 5, log));
  EXPECT_TRUE(AgentTimerDue(settings, setting::kNextAlertCheck, {start + 12 * kAMinute}, 5, log));
  // The value in the file is checked to within a second, which is kAMinute/60.
  EXPECT_NEAR(setting::ReadSetting(settings, setting::kNextAlertCheck, lib::DateTime{0}).value, start + 17 * kAMinute,
              kAMinute / 60);
  // A write that succeeds again adds no line.
  EXPECT_EQ(told.size(), 1u);
}

// One queued message and one pending alert, with both timers long past, must each be sent once
// while nine CheckMail calls race with the agent.
TEST(ServerAgent, SendsAQueuedMailAndAPendingAlertExactlyOnceBesideClientsCheckingMail) {
  MailScene scene;
  scene.Set(setting::kCheckMail, true);
  scene.Set(setting::kAlertsAddress, "ops@example.org");
  scene.Set(setting::kAlertsReturnTo, "alerts@example.org");
  scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
  scene.Set(setting::kNextMailCheck, lib::DateTime{1.0});
  scene.Sql("INSERT INTO qmMessages (FolderId, Status, Subject, Body, Sender, Recipients, DateReceived) VALUES "
            "(-2, 3, 'Queued', 'Later', 'Help Desk <desk@example.org>', 'cust@example.org', LOCALTIMESTAMP) RETURNING Id");
  // The machine's id is spliced into the alert row, so the alert names PC1.
  const std::string machine = scene.Sql("INSERT INTO qmMachines (MachineName) VALUES ('PC1') RETURNING Id");
  scene.Sql("INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Email) VALUES (" +
            machine + ", 'qmPNPDevicesDisks', 'ST3200 ', 1, LOCALTIMESTAMP, 'tech@example.org') RETURNING Id");

  // The hosted library runs an agent of its own: it only knows its own code.
  EXPECT_EQ(scene.Service().AgentCheckAlerts("0123456789ABCDEF0123456789ABCDEF"),
            TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);

  // This environment, built over the same folder, is the server process's; the hosted service
  // above rejected the code it was shown.
  ServiceEnvironment environment(WithTrailingSlash(scene.Served().Host().Folder().Path()), ServiceAreas());
  dispatch::InMemoryEventRepository events(contract::Registry());
  std::vector<std::thread> clients;
  {
    ServerAgent agent(environment, [&environment] { return std::make_unique<TVexService>(environment); }, events,
                      std::chrono::milliseconds{20});
    // Three threads each call CheckMail three times, all while the agent passes every 20 ms.
    for (int i = 0; i < 3; ++i)
      clients.emplace_back([&scene] {
        ServiceClient client(scene.Served().Host().Url());
        for (int pass = 0; pass < 3; ++pass) client->CheckMail(scene.Token());
      });
    for (std::thread& client : clients) client.join();
    // Waits for both mails before the agent goes, so its pass is not cut off before sending.
    scene.Smtp().WaitForMessages(2);
  }  // the agent stops here, its pass under way ended
  // A longer wait, asking for three, shows that no third mail, which would be a duplicate, arrives
  // after the agent stops.
  const auto mails = scene.Smtp().WaitForMessages(3, std::chrono::milliseconds{500});
  ASSERT_EQ(mails.size(), 2u);
  std::vector<std::string> subjects;
  for (const auto& mail : mails) subjects.push_back(mail::testing::ParseMail(mail.data).subject);
  // Sorted, since which of the two mails is sent first is not fixed.
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"Queued", "ST3200 installed in PC1"}));
  // The alert is marked sent, and the queued message's Status has moved from 3 to 2.
  EXPECT_EQ(scene.Sql("SELECT Sent FROM qmAlerts"), "1");
  EXPECT_EQ(scene.Sql("SELECT Status FROM qmMessages WHERE Subject = 'Queued'"), "2");
}

// An alert with no Email is still marked sent, but nothing is mailed.
TEST(ServerAgent, AReminderWithoutAddressIsMarkedSentUnmailed) {
  MailScene scene;
  scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
  scene.Sql("INSERT INTO qmAlerts (ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES "
            "('qmAppointments', 'Dentist', 3, LOCALTIMESTAMP) RETURNING Id");
  ServiceEnvironment environment(WithTrailingSlash(scene.Served().Host().Folder().Path()), ServiceAreas());
  dispatch::InMemoryEventRepository events(contract::Registry());
  {
    // No interval is given here, so the agent runs at its own default pace.
    ServerAgent agent(environment, [&environment] { return std::make_unique<TVexService>(environment); }, events);
    // Polls up to 200 times 25 ms, about 5 s, for the Sent mark.
    for (int wait = 0; wait < 200 && scene.Sql("SELECT Sent FROM qmAlerts") != "1"; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds{25});
  }
  EXPECT_EQ(scene.Sql("SELECT Sent FROM qmAlerts"), "1");
  // Within 300 ms no mail may arrive.
  EXPECT_TRUE(scene.Smtp().WaitForMessages(1, std::chrono::milliseconds{300}).empty());
}

// A recipient the SMTP server refuses fails its own alert, logged; the alerts after it go out.
TEST(ServerAgent, ARefusedRecipientFailsItsAlertAloneAndTheRunGoesOn) {
  MailScene scene;
  scene.Set(setting::kNextAlertCheck, lib::DateTime{1.0});
  // Inserted in this order, so the refused address gets the lower Id and is tried first.
  for (const char* email : {"nobody@refused.example", "tech@example.org"})
    scene.Sql(std::string("INSERT INTO qmAlerts (ItemType, ItemDescription, AlertType, AlertTimeInfo, Email) VALUES "
                          "('qmAppointments', 'Dentist', 3, LOCALTIMESTAMP, '") + email + "') RETURNING Id");
  ServiceEnvironment environment(WithTrailingSlash(scene.Served().Host().Folder().Path()), ServiceAreas());
  dispatch::InMemoryEventRepository events(contract::Registry());
  {
    ServerAgent agent(environment, [&environment] { return std::make_unique<TVexService>(environment); }, events);
    // Waits up to about 5 s for the failure to be logged, then for the mail to the good address.
    for (int wait = 0; wait < 200 && scene.EventLog().find("Error sending alert ") == std::string::npos; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds{25});
    scene.Smtp().WaitForMessages(1);
  }
  // Asking for two within 300 ms after the agent stops shows that only one mail was ever sent.
  const auto mails = scene.Smtp().WaitForMessages(2, std::chrono::milliseconds{300});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"tech@example.org"});
  // Ordered by Id: the refused alert stays unsent at 0, and the one after it is sent.
  EXPECT_EQ(scene.Sql("SELECT string_agg(Email || ' ' || Sent, ',' ORDER BY Id) FROM qmAlerts"),
            "nobody@refused.example 0,tech@example.org 1");
  EXPECT_NE(scene.EventLog().find("nobody@refused.example"), std::string::npos) << scene.EventLog();
}

}  // namespace
}  // namespace vex::service::testing
