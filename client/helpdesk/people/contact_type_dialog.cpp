/*
 * Modal chooser between a person and an organisation as the kind of the new contact. The
 * constructor preselects the offered row. Execute runs the dialog on the stack; on acceptance it
 * stores the row as the next offer and returns it as a Choice, whose first two values equal the
 * list rows.
 */
#include "client/helpdesk/people/contact_type_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/windows/help_topics.h"

namespace vex::client {

ContactTypeDialog::ContactTypeDialog(ServerAccess& access, int offered, QWidget* parent)
    : QDialog(parent), kinds_(new QListWidget) {
  setObjectName("frmContactTypeSelection");
  setWindowTitle(tr("Contact Wizard"));
  kinds_->setObjectName("lstContactTypes");
  kinds_->addItems({tr("Contact"), tr("Organization")});
  // Any offered value other than kOrganization, kCancelled included, preselects Contact.
  kinds_->setCurrentRow(offered == kOrganization ? kOrganization : kContact);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  buttons->button(QDialogButtonBox::Help)->setText(tr("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("What kind of contact do you want to create?")));
  layout->addWidget(kinds_);
  layout->addWidget(buttons);
  resize(340, 230);
  kinds_->setFocus();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The lambda keeps a reference to access, so access must outlive the dialog.
  connect(buttons, &QDialogButtonBox::helpRequested, this, [&access] { ShowHelpTopic(access, "Contacts"); });
  // A double-click accepts with the clicked row current.
  connect(kinds_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

ContactTypeDialog::Choice ContactTypeDialog::Execute(ServerAccess& access, int& last_choice, QWidget* parent) {
  ContactTypeDialog dialog(access, last_choice, parent);
  // Cancel leaves last_choice as it was, so the same kind is offered next time.
  if (dialog.exec() != QDialog::Accepted) return kCancelled;
  last_choice = dialog.kinds_->currentRow();
  return static_cast<Choice>(last_choice);
}

}  // namespace vex::client
