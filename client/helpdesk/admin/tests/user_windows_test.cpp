// The User Wizard and the user window against the server: a user made with a mailed password
// (aiosmtpd on loopback) who then logs on; rights and groups saved together and seen at the
// user's next logon; a password reset; the last administrator kept; a user whose rights did not
// load shows no window, so nothing is saved over the stored ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QAction>
#include <QLineEdit>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "client/helpdesk/admin/tests/admin_desk.h"
#include "client/helpdesk/admin/system_settings_window.h"
#include "client/helpdesk/admin/user_window.h"
#include "client/helpdesk/admin/user_wizard.h"
#include "server/service/core/service_settings.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/main_window.h"
#include "client/shell/windows/navigated_pages.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/operation_gate.h"
#include "received_mail.h"
#include "smtp_sink.h"

namespace vex::client::testing {
namespace {

using contract::TModuleCode;

// A user's module codes from qmModuleUsers, in ascending order and joined by commas. Tests compare
// the string before and after an action to show the rights stayed.
std::string Rights(std::int32_t user) {
  return Sql("SELECT string_agg(ModuleCode::text, ',' ORDER BY ModuleCode) FROM qmModuleUsers WHERE UserId = " +
             std::to_string(user));
}

// Null when the window has no check box of that name.
QCheckBox* Box(QWidget* window, const char* name) { return window->findChild<QCheckBox*>(name); }

// Checks the one item in lstGroups whose text matches exactly. If none or several match, the test
// fails naming the group, and the ASSERT returns from this helper only.
void Tick(UserWindow& window, const QString& group) {
  const QList<QListWidgetItem*> found = window.findChild<QListWidget*>("lstGroups")->findItems(group, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << group.toStdString();
  found.front()->setCheckState(Qt::Checked);
}

// A ModalAnswers step for the User Wizard: it types the name and address, sets chkSendPassword
// from mail_password, then presses Create.
ModalAnswers::Step CreateUser(const QString& name, const QString& email, bool mail_password = true) {
  return [=](QWidget* wizard) {
    EXPECT_EQ(wizard->objectName(), "frmUserWizard");
    Type(wizard, "txtUserName", name);
    Type(wizard, "txtEmail", email);
    Box(wizard, "chkSendPassword")->setChecked(mail_password);
    Click(wizard, "btnCreate");
  };
}

// The User Wizard makes a user whose password is not mailed; his window, which opens, is closed.
void CreateUnmailedUser(AdminDesk& admin, const QString& name) {
  {
    ModalAnswers answers;
    // No address, and chkSendPassword unchecked, so no mail is needed to create the user.
    answers.Then(CreateUser(name, "", false));
    // Create runs the wizard as a modal dialog. The answers are used up before the scope closes.
    admin.desk.openers.Create("qmUsers");
  }
  // Creating the user opens his window. It is closed here, so the next ShownWindow call does not
  // find it.
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window) << name.toStdString();
  window->close();
  FreeClosedWindows();
}

// Whether the user logs on with the password, as the logon window tries it.
bool LogsOn(const std::string& user, const std::string& password) {
  // Only the result code counts. The session made is dropped when the function returns.
  std::unique_ptr<contract::TUser> session;
  return SharedServer().Service().Logon(contract::TSessionType::stWindows, user, password, 0, session) ==
         contract::TResultCode::VEX_RESULT_OK;
}

TEST(UserWindows, AUserMadeWithAMailedPasswordLogsOnWithIt) {
  // SmtpSink takes mail on loopback, and the server's SMTP settings point at its port.
  mail::testing::SmtpSink smtp;
  SetServerSetting(setting::kSmtpServer, "127.0.0.1");
  SetServerSetting(setting::kSmtpPort, smtp.Port());
  SetServerSetting(setting::kSmtpSenderAddress, "desk@example.org");
  AdminDesk admin;
  {
    ModalAnswers answers;
    // The first pass, with an address that has no '@', is refused with a message. After OK the
    // wizard comes back for the second pass with a valid address.
    answers.Then(CreateUser("Mona", "mona at example.org")).ThenOk().Then(CreateUser("Mona", "mona@example.org"));
    admin.desk.openers.Create("qmUsers");
    EXPECT_EQ(answers.Said(), QStringList{"You must specify a valid email address to send the password to."});
  }
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window) << "the new user's window opens";
  EXPECT_EQ(window->windowTitle(), "Mona");
  // A new user starts with none of the five module check boxes ticked.
  for (const char* module : {"chkAdministration", "chkCalendar", "chkHelpDesk", "chkInventory", "chkReportLoom"})
    EXPECT_FALSE(Box(window, module)->isChecked()) << module << ": a new user has no rights";
  Box(window, "chkHelpDesk")->setChecked(true);
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);

  // Waits for the one password mail the server sends on creation.
  const auto mails = smtp.WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"mona@example.org"});
  const std::string body = mail::testing::ParseMail(mails[0].data).body;
  // "Password: " is 10 characters, so the password starts at at + 10, and 8 characters are taken.
  // With the label at 120, the password is body[130..137].
  const std::size_t at = body.find("Password: ");
  ASSERT_NE(at, std::string::npos) << body;
  // A logon with the mailed password as a new AdminDesk shows the password works.
  AdminDesk mona("Mona", body.substr(at + 10, 8));
  EXPECT_EQ(mona.client.access.CurrentUser().UserName, "Mona");
}

// Without mail, an administrator gives new technicians their first password in the System Settings
// window ("Initial Password", kept enciphered): one made before it was set has none until Reset
// Password gives it, one made after logs on with it at once.
TEST(UserWindows, TheInitialPasswordGivenInTheSettingsWindowLetsNewUsersLogOn) {
  // Starts with no initial password, so the user made next gets none.
  SetServerSetting(service::kInitialPassword, "");
  AdminDesk admin;
  CreateUnmailedUser(admin, "Early");
  // The new user's ProfileId, read from qmUserConfigs by name.
  const std::int32_t early = std::stoi(Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Early'"));
  admin.desk.openers.Open("qmUsers", early);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  {
    ModalAnswers answers;
    answers.ThenOk();
    // Reset Password is refused while the server has no initial password, and the message says
    // where to give one.
    window->findChild<QAction*>("actResetPassword")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"The password cannot be reset while VEX Server has no initial password. "
                                          "An administrator gives it in Tools > Settings, on the Miscellaneous page."});
  }

  QPointer<SystemSettingsWindow> settings = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(settings);
  // ShowPage(3) shows the page holding the initial password field, as the visibility check below
  // confirms.
  settings->Pages()->ShowPage(3);
  auto* initial = settings->findChild<QLineEdit*>("txtInitialPassword");
  ASSERT_NE(initial, nullptr);
  EXPECT_TRUE(initial->isVisibleTo(settings));
  // Password echo mode: the typed value is never shown in clear.
  EXPECT_EQ(initial->echoMode(), QLineEdit::Password);
  EXPECT_EQ(initial->text(), "") << "none given yet";
  Type(settings, "txtInitialPassword", "Welcome 2027");
  settings->findChild<QPushButton*>("btnOK")->click();
  FreeClosedWindows();
  EXPECT_FALSE(settings);
  EXPECT_EQ(setting::ReadSetting(ServerSettings(), service::kInitialPassword), "Welcome 2027");
  // The raw settings file is read, so the check is on the bytes on disk rather than through
  // ReadSetting, which returns the plain value.
  std::ifstream file(SharedServer().Folder().Path() + "settings.ini");
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find("Welcome"), std::string::npos) << "kept enciphered";

  // Giving an initial password does not give it to users who already exist.
  EXPECT_FALSE(LogsOn("Early", "Welcome 2027")) << "made before, he has no password yet";
  {
    ModalAnswers answers;
    answers.ThenOk();
    // With the initial password now set, the reset gives it to him.
    window->findChild<QAction*>("actResetPassword")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"User's Password reset successfully"});
  }
  EXPECT_TRUE(LogsOn("Early", "Welcome 2027"));
  window->close();
  FreeClosedWindows();

  // A user created after the setting logs on with it immediately.
  CreateUnmailedUser(admin, "Later");
  EXPECT_TRUE(LogsOn("Later", "Welcome 2027")) << "made after, he logs on with it at once";

  // Emptied, there is none, and the window says what that means for new users, in each language.
  settings = SystemSettingsWindow::ShowSettings(admin.desk);
  ASSERT_TRUE(settings);
  settings->Pages()->ShowPage(3);
  const auto* none = settings->findChild<QLabel*>("lblNoInitialPassword");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->isVisibleTo(settings));
  for (const auto& [language, said] :
       {std::pair{kEnglish, QString("Left empty, there is no initial password: a user created without Automatic "
                                    "password cannot log on until one is given here and his password is reset.")},
        std::pair{kFrench, QString::fromUtf8("Laissé vide, il n'y a pas de mot de passe initial\u00a0: un utilisateur "
                                             "créé sans Mot de passe automatique ne peut pas se connecter tant qu'il "
                                             "n'en est pas donné un ici et que son mot de passe n'est pas "
                                             "réinitialisé.")}}) {
    // The language is applied and its posted events delivered, so the label is translated again
    // before it is read.
    SetLanguage(admin.client.settings, language);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(none->text(), said) << LanguageName(language).toStdString();
  }
  SetLanguage(admin.client.settings, kEnglish);
  QCoreApplication::sendPostedEvents();
  // Emptying the field and pressing OK clears the setting on the server.
  Type(settings, "txtInitialPassword", "");
  settings->findChild<QPushButton*>("btnOK")->click();
  FreeClosedWindows();
  EXPECT_FALSE(settings);
  EXPECT_EQ(setting::ReadSetting(ServerSettings(), service::kInitialPassword), "");
  CreateUnmailedUser(admin, "Latest");
  // Made while there was no initial password, he cannot log on, not even with an empty one.
  EXPECT_FALSE(LogsOn("Latest", "")) << "made without one, he has no password at all";
  // Restores kFirstPassword for the later tests on the shared server.
  SetServerSetting(service::kInitialPassword, kFirstPassword);
}

TEST(UserWindows, AFailedPasswordMailLeavesNoUserAndOffersTheMailSettings) {
  // SMTP points at a closed loopback port, so sending the password mail fails.
  SetServerSetting(setting::kSmtpServer, "127.0.0.1");
  SetServerSetting(setting::kSmtpPort, mail::testing::ClosedPort());
  AdminDesk admin;
  bool mail_password = true;
  // Cancels the wizard when it comes back after the failure.
  const auto cancel = [](QWidget* wizard) { Click(wizard, "btnCancel"); };
  {
    ModalAnswers answers;
    // The failure first asks whether to edit the mail settings. Answered No, the wizard comes back
    // and is cancelled.
    answers.Then(CreateUser("Unmailed", "unmailed@example.org")).ThenAnswer(false).Then(cancel);
    // mail_password goes in with the wizard, and the check at the end reads it after both runs.
    UserWizard::Execute(admin.desk, mail_password);
    ASSERT_EQ(answers.Said().size(), 1);
    EXPECT_TRUE(answers.Said().front().endsWith("Do you want to edit your mail server settings now?"))
        << answers.Said().front().toStdString();
  }
  // A failed password mail leaves no user row.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs WHERE UserName = 'Unmailed'"), "0");
  // With the assistant suppressed, the failure is a plain message with no question.
  admin.client.settings.WriteBool("Suppress Mail Settings Assistant", true);
  {
    ModalAnswers answers;
    answers.Then(CreateUser("Unmailed", "unmailed@example.org")).ThenOk().Then(cancel);
    UserWizard::Execute(admin.desk, mail_password);
    EXPECT_EQ(answers.Said(), QStringList{"VEX Server encountered a problem sending the user's password, when "
                                          "connecting to your mail server. The user has not been created."});
  }
  EXPECT_TRUE(mail_password) << "the check box keeps its state";
}

TEST(UserWindows, MailSettingsOpenedFromTheWizardTakeTheInputAndCreateWaitsForItsCall) {
  SetServerSetting(setting::kSmtpServer, "127.0.0.1");
  SetServerSetting(setting::kSmtpPort, mail::testing::ClosedPort());
  AdminDesk admin;
  // The assistant is not suppressed, so the failure asks about the mail settings.
  admin.client.settings.WriteBool("Suppress Mail Settings Assistant", false);
  bool mail_password = true;
  bool create_enabled_meanwhile = true;
  QString modal;
  bool answered = false;
  // Whichever is the modal window once the question is answered: the settings window is closed,
  // the wizard cancelled (the settings may show before or after the wizard takes the input back).
  QTimer watch;
  // Every 10 ms the timer looks at the active modal widget. A settings window has its name
  // recorded and is closed; the wizard is cancelled only once the question is answered, so the
  // first wizard step is not cut short.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* active = QApplication::activeModalWidget();
    if (auto* settings = qobject_cast<SystemSettingsWindow*>(active)) {
      modal = settings->objectName();
      settings->close();
    } else if (auto* wizard = qobject_cast<UserWizard*>(active); wizard != nullptr && answered) {
      Click(wizard, "btnCancel");
    }
  });
  watch.start(10);
  ModalAnswers answers;
  // The second step reads whether the wizard's Create button, the question's parent, is enabled
  // while the question is open, then answers Yes.
  answers.Then(CreateUser("Unmailed", "unmailed@example.org")).Then([&](QWidget* question) {
    create_enabled_meanwhile = qobject_cast<QWidget*>(question->parent())->findChild<QPushButton*>("btnCreate")->isEnabled();
    answered = true;
    Click(question, "btnYes");
  });
  // Returns once the timer has cancelled the wizard.
  UserWizard::Execute(admin.desk, mail_password);
  // The wizard was answered while the settings loaded: they show after it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !modal.isEmpty(); }, 60000)) << "the settings show";
  EXPECT_FALSE(create_enabled_meanwhile) << "Create cannot be pressed while its call and questions run";
  // frmSettings is the settings window's object name, so the settings took the input.
  EXPECT_EQ(modal.toStdString(), "frmSettings") << "the settings take the input, not the wizard";
  // Both steps were used: the wizard and the question both appeared.
  EXPECT_EQ(answers.Pending(), 0u);
}

TEST(UserWindows, RightsAndGroupsAreSavedTogetherAndSeenAtTheUsersNextLogon) {
  AdminDesk admin;
  const std::int32_t zeta = NewGroup("Zeta crew");  // made first, listed last
  NewGroup("Alpha crew");
  const std::int32_t rita = AddUser("Rita", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});

  admin.desk.openers.Open("qmUsers", rita);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(Box(window, "chkHelpDesk")->isChecked());
  EXPECT_TRUE(Box(window, "chkCalendar")->isChecked());
  EXPECT_FALSE(Box(window, "chkInventory")->isChecked());
  Tick(*window, "Zeta crew");
  EXPECT_TRUE(window->HasChanges()) << "a group's check mark alone is a change";
  {
    ModalAnswers answers;
    // No to the save question, so nothing is saved, and the group count below stays 0.
    answers.ThenAnswer(false);
    window->close();
    EXPECT_EQ(answers.Said(), QStringList{"Save changes to \"Rita\" before closing this window?"});
  }
  FreeClosedWindows();
  EXPECT_EQ(Sql("SELECT count(*) FROM qmGroupUsers WHERE UserId = " + std::to_string(rita)), "0");

  admin.desk.openers.Open("qmUsers", rita);
  window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  window->Pages()->ShowPage(1);
  Box(window, "chkHelpDesk")->setChecked(false);
  Box(window, "chkCalendar")->setChecked(false);
  Box(window, "chkInventory")->setChecked(true);
  Tick(*window, "Zeta crew");
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  // Only one code is left: the single box still ticked.
  EXPECT_EQ(Rights(rita), "6");
  EXPECT_EQ(Sql("SELECT string_agg(GroupId::text, ',') FROM qmGroupUsers WHERE UserId = " + std::to_string(rita)),
            std::to_string(zeta));

  std::unique_ptr<contract::TUser> session;
  // Rita logs on in a web session and changes her own password, so the reset below has something
  // to undo.
  ASSERT_EQ(SharedServer().Service().Logon(contract::TSessionType::stWeb, "Rita", kFirstPassword, 0, session),
            contract::TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(SharedServer().Service().UpdateProfilePassword(session->AuthenticationCode, kFirstPassword, "her own"),
            contract::TResultCode::VEX_RESULT_OK);
  admin.desk.openers.Open("qmUsers", rita);
  window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  {
    ModalAnswers answers;
    answers.ThenOk();
    // The reset gives her back kFirstPassword, which her logon below uses.
    window->findChild<QAction*>("actResetPassword")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"User's Password reset successfully"});
  }
  {
    ModalAnswers answers;
    QString opened;
    answers.Then([&](QWidget* wizard) {
      opened = wizard->objectName();
      Click(wizard, "btnCancel");
    });
    // Save and New saves, closes this window and starts the wizard, which the step cancels.
    window->SaveAndNewAction()->trigger();
    EXPECT_EQ(opened, "frmUserWizard") << "Save and New starts the User Wizard";
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);

  // Rita's own logon builds the main window from her rights at that moment.
  AdminDesk her("Rita", kFirstPassword);
  MainWindow main(her.desk);
  const QTreeWidget* navigation = main.findChild<QTreeWidget*>("navBar");
  QStringList shown;
  // Only the top-level navigation items that are not hidden are collected.
  for (int i = 0; i < navigation->topLevelItemCount(); ++i)
    if (!navigation->topLevelItem(i)->isHidden()) shown << navigation->topLevelItem(i)->text(0);
  EXPECT_EQ(shown, QStringList{"Inventory"});
}

// Another administrator takes a right away while the window is open: its save of the notes gives
// it back to nobody, and the group it adds is added.
TEST(UserWindows, AWindowOpenedBeforeARightWasTakenAwayDoesNotGiveItBack) {
  AdminDesk admin;
  const std::int32_t crew = NewGroup("Day crew");
  const std::int32_t tina = AddUser("Tina", {TModuleCode::modHelpDesk, TModuleCode::modCalendar});
  admin.desk.openers.Open("qmUsers", tina);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  // An access list with only Calendar replaces Tina's rights outside the open window, taking Help
  // Desk away.
  contract::TUserAccess calendar;
  calendar.AddItem(TModuleCode::modCalendar);
  ASSERT_EQ(SharedServer().Service().SetUserAccess(admin.client.access.Token(), tina, &calendar),
            contract::TResultCode::VEX_RESULT_OK);

  window->findChild<QPlainTextEdit*>("txtNotes")->setPlainText("Moved upstairs");
  Tick(*window, "Day crew");
  {
    ModalAnswers answers;
    answers.ThenOk();  // a refusal, should one come
    window->SaveAndCloseAction()->trigger();
    // No message: the save goes through.
    EXPECT_EQ(answers.Said(), QStringList{});
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);
  // Only the code left by the other administrator remains: the window's unchanged check boxes are
  // not sent again.
  EXPECT_EQ(Rights(tina), "4");
  EXPECT_EQ(Sql("SELECT Notes FROM qmContacts WHERE Id = " + std::to_string(tina)), "Moved upstairs");
  EXPECT_EQ(Sql("SELECT string_agg(GroupId::text, ',') FROM qmGroupUsers WHERE UserId = " + std::to_string(tina)),
            std::to_string(crew));
}

// A field another administrator changed since the window opened: the save is refused saying so,
// nothing of it written, and the window keeps what its user typed.
TEST(UserWindows, ASaveOfAFieldAnotherChangedSinceIsRefusedSayingSo) {
  AdminDesk admin;
  const std::int32_t uma = AddUser("Uma", {TModuleCode::modHelpDesk});
  admin.desk.openers.Open("qmUsers", uma);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  // Changed directly in the database after the window loaded, so the stored row no longer matches
  // what the window holds.
  Sql("UPDATE qmContacts SET WorkPhone = '111' WHERE Id = " + std::to_string(uma));
  Type(window, "txtWorkPhone", "222");
  window->findChild<QPlainTextEdit*>("txtNotes")->setPlainText("Typed meanwhile");
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"This user was changed by another user since you opened it: reopen it and "
                                          "enter your changes again"});
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->findChild<QLineEdit*>("txtWorkPhone")->text(), "222");
  // Neither the phone nor the notes were written, so the whole save was refused, not only the
  // field in conflict. coalesce turns missing notes into an empty string.
  EXPECT_EQ(Sql("SELECT WorkPhone || '|' || coalesce(Notes, '') FROM qmContacts WHERE Id = " + std::to_string(uma)),
            "111|");
  {
    ModalAnswers answers;
    // No to the save question on close, so the typed values are dropped.
    answers.ThenAnswer(false);
    window->close();
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);
}

TEST(UserWindows, RightsThatDidNotLoadAreNeitherShownAsHisNorSaved) {
  AdminDesk admin;
  const std::int32_t crew = NewGroup("Night crew");
  const std::int32_t tom = AddUser("Tom", {TModuleCode::modHelpDesk, TModuleCode::modInventory});
  // Tom is put in Night crew, so the check below shows his group survives the failed opening.
  Sql("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + std::to_string(crew) + ", " + std::to_string(tom) + ")");
  const std::string rights = Rights(tom);
  AddUser("Clerk", {TModuleCode::modCalendar});
  std::unique_ptr<contract::TUser> clerk;
  ASSERT_EQ(SharedServer().Service().Logon(contract::TSessionType::stWeb, "Clerk", kFirstPassword, 0, clerk),
            contract::TResultCode::VEX_RESULT_OK);
  // Overwrites the client's stored authentication code, so its next calls carry that token.
  const auto use_session = [&admin](const std::string& token) {
    admin.client.settings.WriteString(admin.client.access.ServerSetting("AuthenticationCode"),
                                      QString::fromStdString(token));
  };
  const std::string token = admin.client.access.Token();
  // The gate sits between the client and the server. When("GetUser") runs the callback as that
  // operation passes, and returning true lets the call go on.
  OperationGate gate(SharedServer().Address());
  gate.Route(admin.client.access);
  // The record is asked for with the administrator's session, which gives way to one without
  // Administration before the record comes back: the rights asked for after it are refused.
  gate.When("GetUser", [&] {
    // Switching to Clerk's session, which has no Administration right, while the record is on its
    // way, so the rights call that follows is refused.
    use_session(clerk->AuthenticationCode);
    return true;
  });
  {
    ModalAnswers answers;
    answers.ThenOk();
    admin.desk.openers.Open("qmUsers", tom);
    // The refused rights load is reported, and no window is shown.
    EXPECT_EQ(answers.Said(), QStringList{"Access denied."});
  }
  EXPECT_EQ(ShownWindow<UserWindow>(), nullptr) << "a user whose rights did not load is not shown";
  // His rights and group are as before the failed opening.
  EXPECT_EQ(Rights(tom), rights);
  EXPECT_EQ(Sql("SELECT string_agg(GroupId::text, ',') FROM qmGroupUsers WHERE UserId = " + std::to_string(tom)),
            std::to_string(crew));

  // Asked again with the session back, the window shows his rights, to be changed.
  gate.When("GetUser", nullptr);
  // The administrator's own token is put back.
  use_session(token);
  admin.desk.openers.Open("qmUsers", tom);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  // Enabled and checked: his rights loaded this time.
  EXPECT_TRUE(Box(window, "chkHelpDesk")->isEnabled());
  EXPECT_TRUE(Box(window, "chkHelpDesk")->isChecked());
  EXPECT_FALSE(Box(window, "chkAdministration")->isChecked());
  // Cancel closes the window without saving.
  window->CancelAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
}

TEST(UserWindows, TheLastAdministratorKeepsHisRightAndStays) {
  AdminDesk admin;
  // The administrator's own user, whose Administration right is the one at stake.
  const std::int32_t self = admin.client.access.CurrentUser().Id;
  const std::string rights = Rights(self);
  admin.desk.openers.Open("qmUsers", self);
  QPointer<UserWindow> window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  // Takes away his own Administration right.
  Box(window, "chkAdministration")->setChecked(false);
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    // The server refuses the save with one message about the last administrator.
    ASSERT_EQ(answers.Said().size(), 1);
    EXPECT_TRUE(answers.Said().front().contains("last administrator")) << answers.Said().front().toStdString();
  }
  EXPECT_TRUE(window->isVisible()) << "the refused save keeps the window with its changes";
  EXPECT_TRUE(window->HasChanges());
  EXPECT_EQ(Rights(self), rights);
  {
    ModalAnswers answers;
    // Yes to the delete confirmation, then OK to the refusal. Two messages in all, the second
    // naming the administrator.
    answers.ThenAnswer(true).ThenOk();
    window->DeleteAction()->trigger();
    ASSERT_EQ(answers.Said().size(), 2);
    EXPECT_TRUE(answers.Said().back().contains("administrator")) << answers.Said().back().toStdString();
  }
  EXPECT_TRUE(window->isVisible());
  // His row is still there.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs WHERE ProfileId = " + std::to_string(self)), "1");
  // Ticked again, so the save below does not take his right away.
  Box(window, "chkAdministration")->setChecked(true);
  {
    ModalAnswers answers;
    answers.ThenOk();  // a refusal, should the deletion go again
    window->SaveAndCloseAction()->trigger();
    // The refused deletion is not sent again, so no message appears.
    EXPECT_EQ(answers.Said(), QStringList{}) << "the refused deletion is not sent again";
  }
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(Rights(self), rights);

  const std::int32_t otto = AddUser("Otto", {TModuleCode::modCalendar});
  admin.desk.openers.Open("qmUsers", otto);
  window = ShownWindow<UserWindow>();
  ASSERT_TRUE(window);
  {
    ModalAnswers answers;
    // A user who is not an administrator is deleted after the confirmation alone, and his window
    // closes.
    answers.ThenAnswer(true);
    window->DeleteAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete this VEX user?"});
  }
  FreeClosedWindows();
  EXPECT_FALSE(window) << "closed without the save question";
  // His row is gone from qmUserConfigs.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmUserConfigs WHERE ProfileId = " + std::to_string(otto)), "0");
}

}  // namespace
}  // namespace vex::client::testing
