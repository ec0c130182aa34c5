/*
 * Lays out the logon dialog: language, server, user and password fields, a remember box, buttons
 * and a status bar. The fields are filled from the LogonAttempt's remembered values. Pressing
 * Logon passes the fields to LogonAttempt::Run through RunShowingErrors and accepts the dialog on
 * success. Execute can first try a saved password without showing anything. Logon runs the
 * first-run wizards through WizardWindows for an in-process server before the window appears. A
 * language choice goes through SetLanguage, and the resulting LanguageChange event retitles every
 * caption.
 */
#include "client/shell/windows/logon_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/windows/admin_wizard.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/database_wizard.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language.h"

namespace vex::client {
namespace {

// This string is only a sample used to measure width; it is never connected to.
const QString kWidestServer = QStringLiteral("http://127.0.0.1:8080/VexServer.dll/BIN");

// Creates a line edit with only its object name set; the caller's layout takes ownership of it.
QLineEdit* NewEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  return edit;
}

}  // namespace

// prompts_ is built from status_, and attempt_ is built from prompts_. This works only because
// status_, prompts_ and attempt_ are declared in that order.
LogonWindow::LogonWindow(ServerAccess& access, lib::ModuleSet modules, bool auto_logon,
                         contract::TSessionType session, QWidget* parent)
    : QDialog(parent),
      access_(access),
      auto_logon_(auto_logon),
      language_(new QComboBox),
      server_(NewEdit("txtServerURL")),
      user_(NewEdit("txtUserName")),
      password_(NewEdit("txtPassword")),
      remember_(new QCheckBox),
      logon_(new QPushButton),
      cancel_(new QPushButton),
      help_(new QPushButton),
      form_(new QFormLayout),
      status_(new QStatusBar),
      prompts_(this, status_),
      attempt_(access, prompts_, modules, session) {
  setObjectName("frmLogon");
  language_->setObjectName("cboLanguage");
  remember_->setObjectName("chkRememberLogon");
  logon_->setObjectName("btnLogon");
  cancel_->setObjectName("btnCancel");
  help_->setObjectName("btnHelp");
  status_->setObjectName("statBar");
  status_->setSizeGripEnabled(false);
  password_->setEchoMode(QLineEdit::Password);
  // Room for a loopback address with its port and the library part, shown whole.
  server_->setMinimumWidth(server_->fontMetrics().horizontalAdvance(kWidestServer) + 2 * server_->fontMetrics().averageCharWidth());
  // Each item carries its Language value as data, which findData and LanguageChosen read back.
  for (Language language : OfferedLanguages()) language_->addItem(LanguageName(language), language);

  // The rows start with empty captions; Retranslate finds each caption through labelForField and
  // fills it in.
  form_->addRow(new QLabel, language_);
  form_->addRow(new QLabel, server_);
  form_->addRow(new QLabel, user_);
  form_->addRow(new QLabel, password_);
  // The remember row has no caption; the check box's own text, set in Retranslate, labels it.
  form_->addRow(QString(), remember_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_);
  buttons->addStretch();
  buttons->addWidget(logon_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form_);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  // With a fixed size constraint the dialog always takes its layout's size hint, so it shrinks
  // when the server row is hidden and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  logon_->setDefault(true);  // Enter anywhere presses Logon

  const LogonFields remembered = attempt_.Remembered();
  server_->setText(remembered.server);
  user_->setText(remembered.user);
  remember_->setChecked(remembered.remember);
  password_->setText(remembered.password);
  // The hidden server field keeps its remembered text, and DoLogon still passes that text to Run.
  if (!access_.IsRemoteServer()) form_->setRowVisible(server_, false);
  // A stored language without translations is shown as the English it falls back to.
  language_->setCurrentIndex(language_->findData(IsOffered(access_.Language()) ? access_.Language() : kEnglish));
  // The widgets were created without texts, so Retranslate runs once here to set them, and again
  // on each LanguageChange.
  Retranslate();
  password_->setFocus();

  connect(logon_, &QPushButton::clicked, this, [this] {
    // The dialog is accepted only when DoLogon answers true; on a failure it stays open with the
    // error already shown.
    if (DoLogon()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(access_, "Logon"); });
  // activated fires only on a user's choice, not on setCurrentIndex, so the selection made above
  // switches no language.
  connect(language_, &QComboBox::activated, this, &LogonWindow::LanguageChosen);
}

void LogonWindow::LanguageChosen(int index) {
  // Index -1 means no item, and it is ignored.
  if (index >= 0) SetLanguage(access_.Settings(), language_->itemData(index).toInt());
}

void LogonWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void LogonWindow::Retranslate() {
  // The title names the server only when the server is remote.
  setWindowTitle(access_.IsRemoteServer() ? tr("VEX Server Logon") : tr("VEX Logon"));
  auto label = [this](QWidget* field, const QString& text, const QString& hint) {
    // The cast skips a field whose caption is missing or is not a QLabel.
    if (auto* caption = qobject_cast<QLabel*>(form_->labelForField(field))) caption->setText(text);
    field->setToolTip(hint);
  };
  label(language_, tr("Language"), tr("The language that you would like to use"));
  label(server_, tr("Server URL"), tr("The location of your VEX Server"));
  label(user_, tr("Username"), tr("Your username"));
  label(password_, tr("Password"),
        tr("The password that you use to prevent unauthorized access to your VEX Server user account"));
  remember_->setText(tr("Remember password"));
  remember_->setToolTip(tr("Have VEX remember your username and password, until you log off explicitly"));
  logon_->setText(tr("Logon"));
  cancel_->setText(tr("Cancel"));
  help_->setText(tr("Help"));
}

bool LogonWindow::DoLogon() {
  return RunShowingErrors(prompts_, [this] {
    // The fields are passed in the order server, user, password, remember.
    return attempt_.Run({server_->text(), user_->text(), password_->text(), remember_->isChecked()});
  });
}

bool LogonWindow::Execute() {
  // The short circuit runs DoLogon only when automatic logon is on and a password is saved. If
  // that attempt fails, its error has already been shown and the window opens as usual.
  if (auto_logon_ && attempt_.HasSavedPassword() && DoLogon()) return true;
  return exec() == QDialog::Accepted;
}

// Runs the database wizard modally; true only when it is accepted.
bool WizardWindows::RunDatabaseWizard() { return DatabaseWizard(access_).exec() == QDialog::Accepted; }

// Runs the admin wizard modally; true only when it is accepted.
bool WizardWindows::RunAdminWizard() { return AdminWizard(access_).exec() == QDialog::Accepted; }

bool Logon(ServerAccess& access, lib::ModuleSet modules, bool auto_logon, contract::TSessionType session) {
  // Only an in-process server gets the first-run check. A false answer from the check ends the
  // logon before any window is shown.
  if (!access.IsRemoteServer()) {
    // No window exists yet to own these prompts, so both are built without an owner.
    DialogPrompts prompts(nullptr, nullptr);
    WizardWindows wizards(access);
    if (!RunFirstTimeSetup(access, prompts, wizards)) return false;
  }
  // The window lives on this stack frame only for the length of the logon.
  LogonWindow window(access, modules, auto_logon, session);
  return window.Execute();
}

}  // namespace vex::client
