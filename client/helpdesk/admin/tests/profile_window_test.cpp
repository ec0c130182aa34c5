// The profile window of a logged-on user: his signature and SMS address on the server with the
// local options beside them, written only once the server took the record; his password changed
// in the Change Password dialog and used at his next logon.
#include "client/helpdesk/admin/profile_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "client/helpdesk/admin/admin_windows.h"
#include "client/helpdesk/admin/local_options.h"
#include "client/helpdesk/admin/tests/admin_desk.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

// Opens the profile through the desk's "profile" opener with id 0, then returns the visible
// ProfileWindow, or null when none showed. The QPointer goes null once the window is freed.
QPointer<ProfileWindow> OpenProfile(AdminDesk& user) {
  user.desk.openers.Open("profile", 0);
  return ShownWindow<ProfileWindow>();
}

// A Windows logon of the same user behind the client's back ends the client's session.
void EndClientSession(const std::string& name, const std::string& password) {
  // A Windows-type logon with the client's own name and password on the shared server. The new
  // session is discarded, and the test fails here unless the server answers OK.
  std::unique_ptr<contract::TUser> other;
  ASSERT_EQ(SharedServer().Service().Logon(contract::TSessionType::stWindows, name, password, 0, other),
            contract::TResultCode::VEX_RESULT_OK);
}

TEST(ProfileWindow, SignatureAndLocalOptionsAreSavedOnlyWhenTheServerTookThem) {
  const std::int32_t id = AddUser("Paula", {contract::TModuleCode::modHelpDesk});
  AdminDesk paula("Paula", kFirstPassword);
  ClientSettings& settings = paula.client.settings;
  // A stored grid layout, so the Reset Grids button further down has a key to remove.
  settings.WriteLayoutString("frmDeskhub vwHelpcalls Columns", "kept layout");
  QPointer<ProfileWindow> window = OpenProfile(paula);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Paula");
  // Equal to a default-constructed LocalOptions: no local option has been written yet.
  EXPECT_EQ(ReadLocalOptions(settings), LocalOptions{}) << "nothing stored: the defaults";
  auto* interval = window->findChild<QSpinBox*>("ebCheckInterval");
  EXPECT_EQ(interval->value(), 5);
  EXPECT_TRUE(window->findChild<QCheckBox*>("chkPollServer")->isChecked());
  EXPECT_TRUE(window->findChild<QCheckBox*>("chkSaveGridCustomizations")->isChecked());
  EXPECT_FALSE(window->findChild<QCheckBox*>("chkOldStlyeDialogs")->isChecked());
  EXPECT_FALSE(window->HasChanges());
  EXPECT_FALSE(window->SaveAndNewAction()->isVisible()) << "one profile: no new one to save and open";

  interval->setValue(12);
  EXPECT_TRUE(window->HasChanges()) << "a local option alone is a change";
  // The spin box clamps 0 to its minimum of 1. The value is then put back to 12, so the save below
  // stores 12.
  interval->setValue(0);
  EXPECT_EQ(interval->value(), 1) << "at least a minute";
  interval->setValue(12);
  QTest::keyClicks(window->findChild<QPlainTextEdit*>("txtSignature"), "Paula, service desk");
  Type(window, "txtSMS", "paula@sms.example.org");
  // Reset Grids acts at once: the stored layout key is gone before any save is pressed.
  window->findChild<QPushButton*>("btnResetGrids")->click();
  EXPECT_TRUE(settings.ReadLayoutString("frmDeskhub vwHelpcalls Columns").isNull());

  // The session is ended before the save, so the server refuses the first Save and Close.
  EndClientSession("Paula", kFirstPassword);
  {
    ModalAnswers answers;
    answers.ThenOk();
    // The refusal comes as a modal message, which ModalAnswers answers with OK. Its scope ends
    // before the window is checked.
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Authentication Failure - please login."});
  }
  EXPECT_TRUE(window->isVisible()) << "a refused save keeps the window";
  EXPECT_TRUE(window->HasChanges());
  // Local options are written only after the server takes the record, so a refused save leaves the
  // "Poll Server Interval" key unwritten.
  EXPECT_FALSE(settings.Exists("Poll Server Interval")) << "nothing local before the server took the record";

  // A fresh logon on the same client access gives it a valid session. The window, still open with
  // its edits, then saves without being reopened.
  ASSERT_TRUE(LogonAttempt(paula.client.access, paula.prompts, DeskhubModules())
                  .Run({QString::fromStdString(SharedServer().Address()), "Paula", kFirstPassword, false}));
  window->SaveAndCloseAction()->trigger();
  // FreeClosedWindows deletes the closed window, which turns the QPointer null.
  FreeClosedWindows();
  EXPECT_FALSE(window);
  EXPECT_EQ(settings.ReadInteger("Poll Server Interval", 0), 12);
  // Signature and SMS are joined with " / " so one string checks both fields of this user's row.
  EXPECT_EQ(Sql("SELECT Signature || ' / ' || SMS FROM qmUserConfigs WHERE ProfileId = " + std::to_string(id)),
            "Paula, service desk / paula@sms.example.org");

  // Reopened, the window loads the saved signature and the local interval. With these as its
  // starting values, it has no changes.
  window = OpenProfile(paula);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->findChild<QPlainTextEdit*>("txtSignature")->toPlainText(), "Paula, service desk");
  EXPECT_EQ(window->findChild<QSpinBox*>("ebCheckInterval")->value(), 12);
  EXPECT_FALSE(window->HasChanges());
  window->close();
  FreeClosedWindows();
}

TEST(ProfileWindow, APasswordChangeTakesEffectAtTheNextLogon) {
  AddUser("Piet", {contract::TModuleCode::modHelpDesk});
  AdminDesk piet("Piet", kFirstPassword);
  QPointer<ProfileWindow> window = OpenProfile(piet);
  ASSERT_TRUE(window);
  // Builds a ModalAnswers step that fills the Change Password dialog's three fields and presses
  // OK. The three strings are copied into the inner lambda, so each step keeps its own.
  const auto answer = [](const QString& old_password, const QString& new_password, const QString& confirmation) {
    return [=](QWidget* dialog) {
      EXPECT_EQ(dialog->objectName(), "frmProfilePassword");
      Type(dialog, "txtOldPassword", old_password);
      Type(dialog, "txtNewPassword", new_password);
      Type(dialog, "txtConfirmPassword", confirmation);
      Click(dialog, "btnOK");
    };
  };
  {
    ModalAnswers answers;
    // One trigger runs three passes in order: a confirmation that differs, a wrong old password,
    // then a valid change. Each is followed by OK on the message it brings, and the dialog comes
    // back after each of the first two.
    answers.Then(answer(kFirstPassword, "harbour 7", "harbour 8"))
        .ThenOk()
        .Then(answer("not mine", "harbour 7", "harbour 7"))
        .ThenOk()
        .Then(answer(kFirstPassword, "harbour 7", "harbour 7"))
        .ThenOk();
    window->findChild<QAction*>("actResetPassword")->trigger();
    EXPECT_EQ(answers.Said(), (QStringList{"Confirmation password differs from new password",
                                           "Invalid password supplied", "Password changed successfully"}));
  }
  {
    ModalAnswers answers;
    QStringList typed;
    // This step reads the three fields before pressing Cancel, so the check below shows what the
    // dialog starts with after the earlier change.
    answers.Then([&](QWidget* dialog) {
      for (const char* field : {"txtOldPassword", "txtNewPassword", "txtConfirmPassword"})
        typed << dialog->findChild<QLineEdit*>(field)->text();
      Click(dialog, "btnCancel");
    });
    window->findChild<QAction*>("actResetPassword")->trigger();
    EXPECT_EQ(typed, (QStringList{"", "", ""})) << "no typed password is kept";
  }
  window->close();
  FreeClosedWindows();

  // A new ClientDesk logs on from scratch, so the result does not rest on the profile desk's
  // session.
  ClientDesk next(SharedServer().Address());
  DialogPrompts quiet(nullptr, nullptr);
  ModalAnswers refusal;
  // OK for the message the refused logon with the old password may show.
  refusal.ThenOk();
  // The old password is refused and the one set above is taken.
  EXPECT_FALSE(LogonAttempt(next.access, quiet, DeskhubModules())
                   .Run({QString::fromStdString(SharedServer().Address()), "Piet", kFirstPassword, false}));
  EXPECT_TRUE(LogonAttempt(next.access, quiet, DeskhubModules())
                  .Run({QString::fromStdString(SharedServer().Address()), "Piet", "harbour 7", false}));
}

}  // namespace
}  // namespace vex::client::testing
