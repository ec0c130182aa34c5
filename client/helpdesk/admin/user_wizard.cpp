/*
 * Runs the modal dialog that creates a desk user from a user name and an e-mail address. Execute
 * builds the wizard with the remembered state of the automatic-password box, runs it, and hands
 * the box's final state back to the caller for its next use. Create calls CreateDeskUser under
 * RunShowingErrors and switches on the outcome. On success the dialog accepts, the contacts
 * speaker speaks, and the new user's window opens through the "qmUsers" opener; a mail failure
 * goes to MailFailed, which may offer the system settings window. Captions holds the dialog's
 * translatable texts, so a language change retranslates them together with the window title.
 */
#include "client/helpdesk/admin/user_wizard.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "client/helpdesk/admin/page_title.h"
#include "client/helpdesk/admin/system_settings_window.h"
#include "client/helpdesk/admin/user_creation.h"
#include "client/shell/session/admin_setup.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {
namespace {

// The client setting that, once true, makes a mail failure show only the problem instead of
// offering to open the mail settings.
const QString kSuppressAssistant = QStringLiteral("Suppress Mail Settings Assistant");

}  // namespace

// mail_password goes in as the box's starting state and comes back as its state when the dialog
// closed, accepted or cancelled; the result is exec's, Accepted only when Create reached the
// created case.
int UserWizard::Execute(Desk& desk, bool& mail_password) {
  UserWizard wizard(desk, mail_password);
  const int result = wizard.exec();
  mail_password = wizard.MailPassword();
  return result;
}

UserWizard::UserWizard(Desk& desk, bool mail_password)
    : desk_(desk), user_name_(new QLineEdit), email_(new QLineEdit), mail_password_(new QCheckBox),
      create_(new QPushButton) {
  setObjectName("frmUserWizard");
  user_name_->setObjectName("txtUserName");
  user_name_->setMaxLength(kUserNameLength);
  email_->setObjectName("txtEmail");
  email_->setMaxLength(kUserEmailLength);
  mail_password_->setObjectName("chkSendPassword");
  mail_password_->setChecked(mail_password);
  captions_.Text(mail_password_, QT_TRANSLATE_NOOP("Admin", "Automatic password"));
  captions_.Hint(mail_password_, QT_TRANSLATE_NOOP("Admin", "VEX Server makes a password and mails it to the user"));
  captions_.Hint(user_name_, QT_TRANSLATE_NOOP("Admin", "The name the user logs on with"));

  auto* intro = captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin",
                                                             "Enter the user name and e-mail address of the "
                                                             "new user. The new user has no module rights "
                                                             "until you give them in his window."));
  intro->setWordWrap(true);
  auto* form = new QFormLayout;
  form->addRow(captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "User Name")), user_name_);
  form->addRow(captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "Email")), email_);
  // An empty label puts the check box under the two fields, in the form's second column.
  form->addRow(QString(), mail_password_);
  auto* create = captions_.Text(create_, QT_TRANSLATE_NOOP("Admin", "Create"));
  auto* cancel = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Cancel"));
  auto* help = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Help"));
  create->setObjectName("btnCreate");
  cancel->setObjectName("btnCancel");
  // As the default button, Create is pressed by Enter in either line edit.
  create->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(create);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "New User")));
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(440, 250);
  // Runs after every caption is registered, so each widget shows its text in the current language
  // before the dialog is first shown.
  captions_.Retranslate();
  setWindowTitle(tr("User Wizard"));
  connect(create, &QPushButton::clicked, this, &UserWizard::Create);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "UsersOverview"); });
}

bool UserWizard::MailPassword() const { return mail_password_->isChecked(); }

void UserWizard::Create() {
  // One creation at a time: a key that reaches the button while the call or its questions run
  // presses nothing.
  create_->setEnabled(false);
  // The guard re-enables Create on every way out of this method, so a wizard left open for another
  // try can be pressed again.
  const auto enable = qScopeGuard([this] { create_->setEnabled(true); });
  DialogPrompts prompts(this, nullptr);
  // Starts as refused, so if the call does not return an outcome the switch does nothing and the
  // wizard stays open with what was typed.
  NewDeskUser created{NewDeskUser::kRefused};
  RunShowingErrors(prompts, [&] {
    created = CreateDeskUser(desk_.access, desk_.check, user_name_->text(), email_->text(), MailPassword());
    return true;
  });
  switch (created.outcome) {
    case NewDeskUser::kCreated:
      // The wizard closes first; then the contacts speaker speaks so listeners can refresh, and
      // the new user's window opens by the id the server returned.
      accept();
      desk_.lists.Speaker("spkContacts").Speak();
      desk_.openers.Open("qmUsers", created.id);
      break;
    // Nothing was created; the message leaves the wizard open so the address can be corrected.
    case NewDeskUser::kNoMailAddress:
      prompts.ShowMessage(tr("You must specify a valid email address to send the password to."));
      break;
    case NewDeskUser::kMailFailed:
      MailFailed();
      break;
    // Nothing more is shown here and the wizard stays open.
    case NewDeskUser::kRefused:
      break;
  }
}

// The server keeps no user whose password it could not mail: the wizard stays for another try,
// and the administrator may mend the mail settings first.
void UserWizard::MailFailed() {
  DialogPrompts prompts(this, nullptr);
  const QString problem = tr("VEX Server encountered a problem sending the user's password, when connecting to your "
                             "mail server.") +
                          ' ' + tr("The user has not been created.");
  ClientSettings& settings = desk_.access.Settings();
  // suppressed is also AskAssistant's out value, so the tick the administrator gives is what gets
  // written back below.
  bool suppressed = settings.ReadBool(kSuppressAssistant, false);
  if (suppressed) {
    prompts.ShowMessage(problem);
    return;
  }
  // edit is the answer to the question; suppressed now holds whether the administrator asked not
  // to be offered the settings again.
  const bool edit = prompts.AskAssistant(problem + ' ' +
                                             tr("This may be because the SMTP settings for your mail server have not "
                                                "been configured correctly in VEX Server yet.") +
                                             ' ' + tr("Do you want to edit your mail server settings now?"),
                                         suppressed);
  settings.WriteBool(kSuppressAssistant, suppressed);
  // Application-modal, so the settings window must be closed before the wizard can be used for
  // another try.
  if (edit) SystemSettingsWindow::ShowSettings(desk_, Qt::ApplicationModal);
}

// Rebuilds the captions and the title when the application's language changes; the base handler
// still runs for every event.
void UserWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    setWindowTitle(tr("User Wizard"));
  }
  QDialog::changeEvent(event);
}

}  // namespace vex::client
