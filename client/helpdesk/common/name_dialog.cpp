/*
 * Asks for one name in a modal dialog. The caller sets the title and caption with SetCaptions, may
 * prefill with SetName and may install a step with SetStep, then runs the dialog and reads Name().
 * OK refuses a name that is blank once trimmed; otherwise it accepts when there is no step or the
 * step answers true. Button texts come only from Retranslate, which runs at construction and on
 * each language change.
 */
#include "client/helpdesk/common/name_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/windows/help_topics.h"

namespace vex::client {

NameDialog::NameDialog(const char* name, ServerAccess& access, QString help_topic, QWidget* parent)
    : QDialog(parent),
      access_(access),
      help_topic_(std::move(help_topic)),
      prompts_(this, nullptr),
      caption_(new QLabel),
      field_(new QLineEdit),
      ok_(new QPushButton),
      cancel_(new QPushButton) {
  setObjectName(name);
  field_->setObjectName("txtName");
  field_->setMaxLength(255);
  caption_->setBuddy(field_);
  ok_->setObjectName("btnOK");
  ok_->setDefault(true);
  cancel_->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  // The Help button is created only for a non-empty topic, so help_ stays null otherwise and
  // Retranslate must check it.
  if (!help_topic_.isEmpty()) {
    help_ = new QPushButton;
    help_->setObjectName("btnHelp");
    buttons->addWidget(help_);
    connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(access_, help_topic_); });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(field_);
  layout->addStretch(1);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &NameDialog::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  Retranslate();
  resize(340, 140);
}

void NameDialog::SetCaptions(const QString& title, const QString& field) {
  setWindowTitle(title);
  caption_->setText(field);
}

QString NameDialog::Name() const { return field_->text(); }

void NameDialog::SetName(const QString& name) {
  field_->setText(name);
  // The field gets focus, and home(false) puts the cursor at the start of the prefilled text
  // without selecting it.
  field_->setFocus();
  field_->home(false);
}

void NameDialog::Ok() {
  if (field_->text().trimmed().isEmpty()) {
    prompts_.ShowMessage(tr("You must enter a value"));
    field_->setFocus();
    return;
  }
  // The step receives the untrimmed text. When it answers false the dialog stays open, and nothing
  // here tells the user why.
  if (!step_ || step_(field_->text())) accept();
}

void NameDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void NameDialog::Retranslate() {
  ok_->setText(tr("OK"));
  cancel_->setText(tr("Cancel"));
  if (help_ != nullptr) help_->setText(tr("Help"));
}

}  // namespace vex::client
