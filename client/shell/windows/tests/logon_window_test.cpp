// The logon window driven as a technician does, against vexserverd over HTTP on loopback.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <filesystem>

#include "client/shell/windows/language.h"
#include "client/shell/windows/logon_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/core/service_settings.h"
#include "vex/settings/setting_keys.h"

namespace vex::client::testing {
namespace {

// Each test gets its own served server and a client desk aimed at its address. Members are built
// in declaration order, so server_ must stay above desk_, which reads server_.Address() while it
// is built.
class LogonWindowTest : public ::testing::Test {
 protected:
  ServedServer server_;
  ClientDesk desk_{server_.Address()};

  // Reads, as a string, a setting filed under the server's own name by ServerSetting, so values
  // kept for one server do not mix with another's.
  QString Stored(const char* name) { return desk_.settings.ReadString(desk_.access.ServerSetting(name)); }
};

// The block makes the window end before the checks below it run, so they read only what the logon
// left in the desk's access and settings.
TEST_F(LogonWindowTest, WrongPasswordThenRightLogonThenTheUserIsRemembered) {
  {
    LogonWindow window(desk_.access, DeskhubModules(), false);
    window.show();
    Type(&window, "txtUserName", kAdmin);
    Type(&window, "txtPassword", "wrong");
    // A fresh ModalAnswers queues one OK, answering the single error box that the refused DoLogon
    // raises while it runs.
    ModalAnswers answers;
    answers.ThenOk();
    EXPECT_FALSE(window.DoLogon());
    EXPECT_EQ(answers.Said(), QStringList{"Invalid user name or password - please try again"});
    EXPECT_TRUE(window.isVisible()) << "the window stays for another try";
    EXPECT_EQ(Stored("AuthenticationCode"), "");
    // "Server URL" is read by its bare name, unlike the per-server names that Stored reads.
    EXPECT_FALSE(desk_.settings.Exists("Server URL")) << "saved only once a logon succeeded";

    Type(&window, "txtPassword", kAdminPassword);
    window.findChild<QCheckBox*>("chkRememberLogon")->setChecked(true);
    Click(&window, "btnLogon");
    // Clicking Logon, rather than calling DoLogon, runs the path that accepts and closes the
    // dialog.
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  EXPECT_EQ(desk_.access.CurrentUser().UserName, kAdmin);
  EXPECT_EQ(desk_.access.Token().size(), 46u);
  EXPECT_EQ(Stored("LastUserName"), kAdmin);
  EXPECT_EQ(desk_.settings.ReadString("Server URL").toStdString(), server_.Address());
  // ReadEncrypted gives back the plain password; the next check shows that the file itself holds
  // only the 64-character enciphered form.
  EXPECT_EQ(desk_.settings.ReadEncrypted(desk_.access.ServerSetting("LastUserPassword")), kAdminPassword);
  EXPECT_EQ(Stored("LastUserPassword").size(), 64) << "kept only enciphered";
  // The settings file must be readable and writable by its owner alone, since it holds the
  // password.
  EXPECT_EQ(std::filesystem::status(desk_.settings.FileName().toStdString()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The next start: the window opens filled in, and the automatic logon needs no window.
  LogonWindow next(desk_.access, DeskhubModules(), true);
  // The true passed to the constructor makes the window start from what was remembered, filling
  // both fields from the settings written above.
  EXPECT_EQ(next.findChild<QLineEdit*>("txtUserName")->text(), kAdmin);
  EXPECT_EQ(next.findChild<QLineEdit*>("txtPassword")->text(), kAdminPassword);
  const std::string first_token = desk_.access.Token();
  // Execute logs on without showing the window. The token differing from the first one proves that
  // a second session was opened, not the old one reused.
  EXPECT_TRUE(next.Execute());
  EXPECT_FALSE(next.isVisible());
  EXPECT_NE(desk_.access.Token(), first_token) << "a new session";
}

// A remembered name, the remember flag and a wrong enciphered password are seeded first. The
// automatic logon is refused, its box gets OK, and the second step cancels the logon window shown
// afterwards, so Execute returns false.
TEST_F(LogonWindowTest, ARememberedPasswordTheServerRefusesIsDropped) {
  desk_.settings.WriteString(desk_.access.ServerSetting("LastUserName"), kAdmin);
  desk_.settings.WriteBool(desk_.access.ServerSetting("RememberLogonInformation"), true);
  desk_.settings.WriteEncrypted(desk_.access.ServerSetting("LastUserPassword"), "changed since");
  LogonWindow window(desk_.access, DeskhubModules(), true);
  ModalAnswers answers;
  answers.ThenOk().Then([](QWidget* logon) { Click(logon, "btnCancel"); });
  EXPECT_FALSE(window.Execute());
  EXPECT_EQ(answers.Said(), QStringList{"Invalid user name or password - please try again"});
  EXPECT_EQ(answers.Pending(), 0u) << "the window was shown after the failed automatic logon";
  EXPECT_FALSE(desk_.settings.Exists(desk_.access.ServerSetting("LastUserPassword")));
}

TEST_F(LogonWindowTest, ALockedOutNameIsRefusedEvenWithTheRightPassword) {
  // The served server's limit of failed logons is set to 2 before any attempt. The third try, with
  // the right password, then meets a name already locked out.
  setting::WriteSetting(SettingsFile(server_.Folder().Path() + "settings.ini"), service::kLogonFailureLimit, 2);
  LogonWindow window(desk_.access, DeskhubModules(), false);
  window.show();
  Type(&window, "txtUserName", kAdmin);
  // Each try answers its box with a fresh ModalAnswers. The message is the same for a wrong
  // password and a locked-out name.
  for (const char* password : {"wrong", "wrong again", kAdminPassword}) {
    Type(&window, "txtPassword", password);
    ModalAnswers answers;
    answers.ThenOk();
    EXPECT_FALSE(window.DoLogon()) << password;
    EXPECT_EQ(answers.Said(), QStringList{"Invalid user name or password - please try again"}) << password;
  }
  EXPECT_EQ(Stored("AuthenticationCode"), "");
  EXPECT_TRUE(window.isVisible());
  // The refusal is confirmed in the server's event log, since the window's message does not tell
  // the two cases apart.
  const std::string log = server_.Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Logon refused for \"" + std::string(kAdmin) + "\""), std::string::npos) << log;
}

TEST(LogonWindow, AnUnreachableServerIsNamedAfterThreeTries) {
  // Nothing listens on port 1 of loopback, so every request fails to connect.
  ClientDesk desk("http://127.0.0.1:1/vex");
  LogonWindow window(desk.access, DeskhubModules(), false);
  Type(&window, "txtPassword", "pw");
  ModalAnswers answers;
  answers.ThenOk();
  EXPECT_FALSE(window.DoLogon());
  // One queued OK and one expected text show that the user sees a single box naming the address.
  EXPECT_EQ(answers.Said(), QStringList{"Deskhub was unable to locate an VEX Server at http://127.0.0.1:1/vex"});
}

TEST(LogonWindow, TheServerFieldShowsALoopbackAddressWhole) {
  const QString address = "http://127.0.0.1:8080/VexServer.dll/BIN";
  ClientDesk desk(address.toStdString());
  LogonWindow window(desk.access, DeskhubModules(), false);
  window.show();
  auto* server = window.findChild<QLineEdit*>("txtServerURL");
  EXPECT_EQ(server->text(), address);
  // Moving the cursor to 0 scrolls the field back to its start before its right edge is measured.
  server->setCursorPosition(0);
  // With the start in view, the field's right edge still reaches the end of the text.
  EXPECT_EQ(server->cursorPositionAt(QPoint(server->width() - 2, server->height() / 2)), address.size());
}

TEST(LogonWindow, ChoosingFrenchRetranslatesTheWindowAndIsKept) {
  ClientDesk desk("http://127.0.0.1:1/vex");
  LogonWindow window(desk.access, DeskhubModules(), false);
  auto* language = window.findChild<QComboBox*>("cboLanguage");
  // Setting the index alone runs no handler. Emitting activated does what a user's pick does: it
  // stores and applies the language.
  language->setCurrentIndex(1);
  emit language->activated(1);
  QCoreApplication::sendPostedEvents();  // windows hear of the change through posted events
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Connexion au serveur VEX"));
  EXPECT_EQ(window.findChild<QPushButton*>("btnLogon")->text(), "Connexion");
  // The stored value is 2 where the default is 1, so the French choice reached the settings.
  EXPECT_EQ(desk.settings.ReadInteger("language", 1), 2);
  SetLanguage(desk.settings, kEnglish);
  // The change also works through SetLanguage, with no combo involved; the window hears of it only
  // once the posted events are delivered.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(window.windowTitle(), "VEX Server Logon");
}

TEST(LogonWindow, AStoredLanguageWithoutTranslationsFallsBackToEnglishVisibly) {
  // Both languages lack texts. SetLanguage, called as the program's start calls it, turns each
  // into English and stores that back.
  for (const int stored : {int(kGerman), int(kSpanish)}) {
    ClientDesk desk("http://127.0.0.1:1/vex");
    desk.settings.WriteInteger("language", stored);
    EXPECT_EQ(SetLanguage(desk.settings, desk.access.Language()), kEnglish);  // as the program starts
    EXPECT_EQ(desk.settings.ReadInteger("language", 0), kEnglish) << "the fallback is kept";
    LogonWindow window(desk.access, DeskhubModules(), false);
    auto* language = window.findChild<QComboBox*>("cboLanguage");
    EXPECT_EQ(language->currentText(), "English") << stored;
    QStringList offered;
    for (int i = 0; i < language->count(); ++i) offered << language->itemText(i);
    // The combo lists only English and French, so a language without texts can never be picked.
    EXPECT_EQ(offered, (QStringList{"English", QString::fromUtf8("Français")})) << "only languages with texts";
  }
}

}  // namespace
}  // namespace vex::client::testing
