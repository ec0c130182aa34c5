/*
 * Lays out the administrator wizard: language flags, a heading, an explanation, a group of four
 * fields, Help/OK/Cancel buttons and a status bar used for prompts. Retranslate sets all visible
 * text; the constructor calls it once, and changeEvent calls it again on each language change. OK
 * gathers the four fields and passes them to CreateAdministrator under RunShowingErrors. Only a
 * true result accepts the dialog; otherwise the error is shown in prompts_ and the wizard stays
 * open for another try.
 */
#include "client/shell/windows/admin_wizard.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language_flags.h"

namespace vex::client {

// Members initialise in header declaration order: status_ before prompts_, and prompts_ before
// check_. prompts_ needs the status bar, and check_ needs prompts_, so that order must hold.
AdminWizard::AdminWizard(ServerAccess& access, QWidget* parent)
    : QDialog(parent),
      access_(access),
      heading_(new QLabel),
      hint_(new QLabel),
      user_(new QLineEdit("admin")),
      password_(new QLineEdit),
      confirm_(new QLineEdit),
      email_(new QLineEdit),
      form_(new QFormLayout),
      ok_(new QPushButton),
      cancel_(new QPushButton),
      help_(new QPushButton),
      status_(new QStatusBar),
      prompts_(this, status_),
      // The wizard runs before any session: there is no logon to repeat.
      check_(prompts_, nullptr) {
  setObjectName("frmAdminWizard");
  user_->setObjectName("txtAdminUserName");
  user_->setMaxLength(kUserNameLength);
  email_->setMaxLength(kUserEmailLength);
  password_->setObjectName("txtAdminPassword");
  confirm_->setObjectName("txtConfirm");
  email_->setObjectName("txtAdminEmail");
  ok_->setObjectName("btnOK");
  hint_->setObjectName("txtHint");
  password_->setEchoMode(QLineEdit::Password);
  confirm_->setEchoMode(QLineEdit::Password);
  hint_->setWordWrap(true);
  QFont bold = heading_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  heading_->setFont(bold);

  auto* group = new QGroupBox;
  group->setObjectName("grpLogon");
  group->setLayout(form_);
  // The row labels start empty. Retranslate fills them by row index, so the order here (user,
  // password, confirm, email) must match the order of its captions and hints arrays.
  for (QLineEdit* field : {user_, password_, confirm_, email_}) form_->addRow(new QLabel, field);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(NewLanguageFlags(access_.Settings(), this));
  layout->addWidget(heading_);
  layout->addWidget(hint_);
  layout->addWidget(group);
  layout->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(status_);
  ok_->setDefault(true);  // Enter in any field acts as OK
  resize(520, 480);
  Retranslate();

  connect(ok_, &QPushButton::clicked, this, &AdminWizard::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(access_, "DesktopServerAdministrator"); });
}

void AdminWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void AdminWizard::Retranslate() {
  setWindowTitle(tr("Administration Wizard"));
  heading_->setText(tr("Administrator Setup Wizard"));
  hint_->setText(AdminExplanation());
  // The cast holds because group->setLayout(form_) made the group box the layout's parent widget.
  qobject_cast<QGroupBox*>(form_->parentWidget())->setTitle(tr("Administrative Logon Details"));
  const QString captions[] = {tr("Admin Username"), tr("Password"), tr("Confirm"), tr("Email Address")};
  const QString hints[] = {tr("Username for the admin user"), tr("Password for the admin user"),
                           tr("Enter the password again"), tr("Admin email address")};
  // There are exactly four rows, matching both four-entry arrays. Adding a row here without
  // extending both arrays would index past their end.
  for (int row = 0; row < form_->rowCount(); ++row) {
    QWidget* field = form_->itemAt(row, QFormLayout::FieldRole)->widget();
    qobject_cast<QLabel*>(form_->labelForField(field))->setText(captions[row]);
    field->setToolTip(hints[row]);
  }
  ok_->setText(tr("OK"));
  cancel_->setText(tr("Cancel"));
  help_->setText(tr("Help"));
}

void AdminWizard::Ok() {
  const AdminFields fields{user_->text(), password_->text(), confirm_->text(), email_->text()};
  // A false result covers a failed creation and any raised error. In both cases the dialog stays
  // open, keeping what the user typed.
  if (RunShowingErrors(prompts_, [&] { return CreateAdministrator(access_, prompts_, check_, fields); })) accept();
}

}  // namespace vex::client
