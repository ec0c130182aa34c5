// The System Settings window against the server's settings: loaded at each opening, written back
// with the ranges the spins allow, the mail passwords never shown and kept unless retyped, two
// administrators saving at once, and the server's self-test.
#include "client/helpdesk/admin/system_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "client/helpdesk/admin/admin_windows.h"
#include "client/helpdesk/admin/tests/admin_desk.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

TEST(SystemSettingsWindow, SettingsRoundTripWithPortsAndIntervalsInRange) {
  AdminDesk admin;
  SetServerSetting(setting::kSmtpServer, "mail.example.org");
  SetServerSetting(setting::kSmtpPassword, "smtp secret");
  SetServerSetting(setting::kCheckMailInterval, 30);
  SetServerSetting(setting::kDefaultCurrency, "EUR");

  QPointer<SystemSettingsWindow> window = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(window);
  const auto line = [&](const char* name) { return window->findChild<QLineEdit*>(name); };
  const auto spin = [&](const char* name) { return window->findChild<QSpinBox*>(name); };
  EXPECT_EQ(line("txtSMTPServer")->text(), "mail.example.org");
  EXPECT_EQ(line("txtDefaultCurrency")->text(), "EUR");
  EXPECT_EQ(spin("txtCheckMailMinutes")->value(), 30);
  const QString shown_password = line("txtSMTPPassword")->text();
  EXPECT_FALSE(shown_password.isEmpty()) << "a password is stored";
  EXPECT_NE(shown_password, "smtp secret");
  EXPECT_EQ(line("txtPOPPassword")->text(), "") << "none stored";

  struct Range {
    const char* spin;
    int typed;
    int kept;
  } ranges[] = {{"txtSMTPPort", 70000, 65535},
                {"txtPopPort", 0, 1},
                {"txtCheckMailMinutes", 0, 1},
                {"txtDeleteMailMinutes", -3, 1}};
  for (const Range& range : ranges) {
    spin(range.spin)->setValue(range.typed);
    EXPECT_EQ(spin(range.spin)->value(), range.kept) << range.spin;
  }
  spin("txtSMTPPort")->setValue(587);
  Type(window, "txtSMTPServer", "smtp.example.org");
  Type(window, "txtPOPPassword", "pop secret");
  window->findChild<QCheckBox*>("chkDeleteMail")->setChecked(true);
  spin("txtDeleteMailMinutes")->setValue(14);
  window->findChild<QPlainTextEdit*>("txtCallTrackingTagMessage")->setPlainText("Quote this number:\nthanks");
  window->findChild<QPushButton*>("btnOK")->click();
  FreeClosedWindows();
  EXPECT_FALSE(window) << "OK closes the window";

  const SettingsFile stored = ServerSettings();
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpServer), "smtp.example.org");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpPort), 587);
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpPassword), "") << "not retyped for the new server: dropped";
  EXPECT_EQ(setting::ReadSetting(stored, setting::kPopPassword), "pop secret");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kPopPort), 1);
  EXPECT_EQ(setting::ReadSetting(stored, setting::kCheckMailInterval), 1);
  EXPECT_TRUE(setting::ReadSetting(stored, setting::kDeleteMail));
  EXPECT_EQ(setting::ReadSetting(stored, setting::kDeleteMailInterval), 14);
  EXPECT_EQ(setting::ReadSetting(stored, setting::kAutoResponseText), "Quote this number:\nthanks");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kDefaultCurrency), "EUR");

  window = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(window);
  Type(window, "txtSMTPServer", "never saved");
  SetServerSetting(setting::kSmtpServer, "changed meanwhile");
  EXPECT_EQ(SystemSettingsWindow::ShowSettings(admin.desk), window) << "one window";
  EXPECT_EQ(line("txtSMTPServer")->text(), "changed meanwhile") << "loaded afresh at each opening";
  window->findChild<QPushButton*>("btnCancel")->click();
  FreeClosedWindows();
  EXPECT_EQ(setting::ReadSetting(ServerSettings(), setting::kSmtpServer), "changed meanwhile");
}

// Two administrators with the window open at once: each OK writes only what its user changed,
// over the settings as they are then, so both changes stand (the mail password the first typed
// too); one that changes a setting the other changed meanwhile is told so, saves nothing, and
// saves its values at the next OK.
TEST(SystemSettingsWindow, TwoAdministratorsSavingAtOnceKeepEachOthersChanges) {
  // The other cases of the shared server count on one administrator: Ada is one for this case only.
  struct OnlyHere {
    std::string id;
    ~OnlyHere() { Sql("DELETE FROM qmModuleUsers WHERE ModuleCode = 0 AND UserId = " + id); }
  } only_here{std::to_string(AddUser("Ada", {contract::TModuleCode::modAdmin}))};
  AdminDesk admin;
  AdminDesk ada("Ada", kFirstPassword);
  SetServerSetting(setting::kSmtpServer, "mail.example.org");
  SetServerSetting(setting::kSmtpSenderName, "");
  SetServerSetting(setting::kCallTrackingTag, "[Call]");
  const auto open = [](Desk& desk) {
    // Each program's own window: the other program's is none of its windows.
    QPointer<SystemSettingsWindow> window = new SystemSettingsWindow(desk);
    EXPECT_TRUE(window->Reload());
    window->show();
    return window;
  };
  const auto ok = [](SystemSettingsWindow* window) {
    window->findChild<QPushButton*>("btnOK")->click();
    FreeClosedWindows();
  };

  QPointer<SystemSettingsWindow> first = open(admin.desk);
  QPointer<SystemSettingsWindow> second = open(ada.desk);
  Type(first, "txtSMTPSenderName", "IT Help Desk");
  Type(first, "txtSMTPPassword", "new secret");
  ok(first);
  Type(second, "txtCallTrackingTag", "[Ticket]");
  ok(second);
  EXPECT_FALSE(first || second) << "both saved";
  SettingsFile stored = ServerSettings();
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpSenderName), "IT Help Desk");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpPassword), "new secret");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kCallTrackingTag), "[Ticket]");

  first = open(admin.desk);
  second = open(ada.desk);
  Type(first, "txtCallTrackingTag", "[Case]");
  ok(first);
  Type(second, "txtCallTrackingTag", "[Issue]");
  Type(second, "txtSMTPSenderAddress", "desk@example.org");
  {
    ModalAnswers answers;
    answers.ThenOk();
    ok(second);
    EXPECT_EQ(answers.Said(), QStringList{"Another administrator changed these settings since you opened this window: "
                                          "Call tracking tag name. Nothing was saved. The window shows your values for "
                                          "them and the others as they are now: press OK again to save yours."});
  }
  ASSERT_TRUE(second) << "the window stays";
  EXPECT_EQ(second->findChild<QLineEdit*>("txtCallTrackingTag")->text(), "[Issue]");
  stored = ServerSettings();
  EXPECT_EQ(setting::ReadSetting(stored, setting::kCallTrackingTag), "[Case]");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpSenderAddress), "");
  ok(second);
  EXPECT_FALSE(second);
  stored = ServerSettings();
  EXPECT_EQ(setting::ReadSetting(stored, setting::kCallTrackingTag), "[Issue]");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpSenderAddress), "desk@example.org");
  EXPECT_EQ(setting::ReadSetting(stored, setting::kSmtpPassword), "new secret");
}

// The server keeps a POP password only for the server, port and user it was typed for: changing
// the port alone empties the field, and while mail is checked OK asks for the password instead of
// saving a mailbox nobody can log on to; typed again, it is saved with the new port.
TEST(SystemSettingsWindow, ChangingOnlyThePopPortAsksForThePasswordAgain) {
  AdminDesk admin;
  SetServerSetting(setting::kPopServer, "127.0.0.1");  // loopback: the server agent may check it
  SetServerSetting(setting::kPopPort, 110);
  SetServerSetting(setting::kPopUsername, "desk");
  SetServerSetting(setting::kPopPassword, "pop secret");
  SetServerSetting(setting::kCheckMail, true);

  QPointer<SystemSettingsWindow> window = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(window);
  auto* password = window->findChild<QLineEdit*>("txtPOPPassword");
  EXPECT_FALSE(password->text().isEmpty()) << "the stored password shows as dots";
  window->findChild<QSpinBox*>("txtPopPort")->setValue(995);
  EXPECT_EQ(password->text(), "") << "the password the server drops shows gone";
  EXPECT_EQ(password->placeholderText(), "Type the password for this server");
  ModalAnswers answers;
  answers.ThenOk();
  window->findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(answers.Said(), QStringList{"The POP password is kept only for the server, port and user it was typed "
                                        "for. Type the password for this mailbox, or turn off checking mail "
                                        "automatically."});
  FreeClosedWindows();
  ASSERT_TRUE(window) << "the window stays for the password";
  EXPECT_EQ(setting::ReadSetting(ServerSettings(), setting::kPopPort), 110) << "nothing saved";

  Type(window, "txtPOPPassword", "new secret");
  window->findChild<QPushButton*>("btnOK")->click();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  const SettingsFile stored = ServerSettings();
  EXPECT_EQ(setting::ReadSetting(stored, setting::kPopPort), 995);
  EXPECT_EQ(setting::ReadSetting(stored, setting::kPopPassword), "new secret");
  SetServerSetting(setting::kCheckMail, false);
}

TEST(SystemSettingsWindow, DiagnosticsReportAWritableWorkingFolder) {
  AdminDesk admin;
  QPointer<SystemSettingsWindow> window = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(window);
  window->findChild<QPushButton*>("btnDiag")->click();
  EXPECT_EQ(window->findChild<QPlainTextEdit*>("txtDiag")->toPlainText(),
            "Running VEX Server diagnostics\n\n"
            "The diagnostics did not find any problem with the configuration of your VEX Server.\n\n"
            "Server diagnostics complete");
  window->close();
  FreeClosedWindows();
}

TEST(SystemSettingsWindow, AUserWithoutTheRightGetsNoWindow) {
  AddUser("Nora", {contract::TModuleCode::modHelpDesk});
  AdminDesk nora("Nora", kFirstPassword);
  ModalAnswers answers;
  answers.ThenOk();
  ShowSystemSettings(nora.desk);
  EXPECT_EQ(answers.Said(), QStringList{"Access denied."});
  EXPECT_EQ(ShownWindow<SystemSettingsWindow>(), nullptr) << "no window of empty settings to send back";
}

}  // namespace
}  // namespace vex::client::testing
