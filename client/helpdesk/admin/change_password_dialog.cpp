#include "client/helpdesk/admin/change_password_dialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/helpdesk/admin/password_change.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/dialog_prompts.h"

namespace vex::client {

bool ChangePasswordDialog::Execute(ServerAccess& access, const ResultCheck& check, QWidget* parent) {
  ChangePasswordDialog dialog(access, check, parent);
  return dialog.exec() == QDialog::Accepted;
}

ChangePasswordDialog::ChangePasswordDialog(ServerAccess& access, const ResultCheck& check, QWidget* parent)
    : QDialog(parent),
      access_(access),
      check_(check),
      old_caption_(new QLabel),
      new_caption_(new QLabel),
      confirm_caption_(new QLabel),
      old_password_(new QLineEdit),
      new_password_(new QLineEdit),
      confirm_password_(new QLineEdit),
      ok_(new QPushButton),
      cancel_(new QPushButton) {
  setObjectName("frmProfilePassword");
  old_password_->setObjectName("txtOldPassword");
  new_password_->setObjectName("txtNewPassword");
  confirm_password_->setObjectName("txtConfirmPassword");
  ok_->setObjectName("btnOK");
  cancel_->setObjectName("btnCancel");
  auto* form = new QFormLayout;
  form->addRow(old_caption_, old_password_);
  form->addRow(new_caption_, new_password_);
  form->addRow(confirm_caption_, confirm_password_);
  for (QLineEdit* field : {old_password_, new_password_, confirm_password_}) field->setEchoMode(QLineEdit::Password);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(buttons);
  ok_->setDefault(true);  // Enter in any field acts as OK
  resize(380, 170);
  Retranslate();
  connect(ok_, &QPushButton::clicked, this, &ChangePasswordDialog::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ChangePasswordDialog::Ok() {
  DialogPrompts prompts(this, nullptr);
  PasswordChange outcome = PasswordChange::kRefused;
  RunShowingErrors(prompts, [&] {
    outcome =
        ChangeOwnPassword(access_, check_, old_password_->text(), new_password_->text(), confirm_password_->text());
    return true;
  });
  switch (outcome) {
    case PasswordChange::kChanged:
      accept();
      break;
    case PasswordChange::kConfirmationDiffers:
      prompts.ShowError(tr("Confirmation password differs from new password"));
      break;
    case PasswordChange::kOldPasswordWrong:
      prompts.ShowError(tr("Invalid password supplied"));
      break;
    case PasswordChange::kRefused:
      break;
  }
}

void ChangePasswordDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void ChangePasswordDialog::Retranslate() {
  setWindowTitle(tr("Change Password"));
  old_caption_->setText(tr("Old Password"));
  new_caption_->setText(tr("New Password"));
  confirm_caption_->setText(tr("Confirm"));
  ok_->setText(tr("OK"));
  cancel_->setText(tr("Cancel"));
}

}  // namespace vex::client
