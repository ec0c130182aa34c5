/*
 * Runs a two-page dialog on a stacked widget. The first page picks person or organisation, the
 * second holds the details filled in from the given customer, and one button serves first as Next
 * and then as OK. Moving on loads the organisation list. OK sends the details to the server
 * through QuickCreateCustomer and closes the dialog only when an id comes back. Execute shows the
 * dialog modally and, on acceptance, copies the boxes back into the caller's customer.
 */
#include "client/helpdesk/people/customer_wizard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "client/helpdesk/people/customer_calls.h"
#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/widget_texts.h"
#include "client/helpdesk/people/window_steps.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/dialog_prompts.h"

namespace vex::client {
namespace {

enum Page { kType, kDetails };

// The cursor goes to the start, so a filled-in text longer than the box shows its beginning.
QLineEdit* NewBox(const char* name, int max_length, const std::string& text) {
  auto* box = new QLineEdit(QString::fromStdString(text));
  box->setObjectName(name);
  box->setMaxLength(max_length);
  box->setCursorPosition(0);
  return box;
}

// A page of the wizard: its heading over its group.
QWidget* NewPage(const QString& heading, QGroupBox* group) {
  auto* page = new QWidget;
  auto* title = NewHeading();
  title->setText(heading);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(title);
  layout->addWidget(group);
  layout->addStretch(1);
  return page;
}

}  // namespace

CustomerWizard::CustomerWizard(Desk& desk, const contract::TCustomer& customer, QWidget* parent)
    : QDialog(parent),
      desk_(desk),
      pages_(new QStackedWidget),
      person_option_(new QRadioButton(tr("This customer is an individual"))),
      organization_option_(new QRadioButton(tr("This customer is an organization"))),
      name_caption_(new QLabel(tr("Customer Name"))),
      name_(NewBox("txtCustomerName", 255, customer.CustomerName)),
      organization_(new ListLookupBox(desk.lists.List("refOrganizations").Model(), "Id", "Description", true)),
      email_(NewBox("txtEmail", 255, customer.CustomerEmail)),
      phone_(NewBox("txtPhone", 30, customer.CustomerPhone)),
      next_(new QPushButton(tr("&Next"))) {
  setObjectName("frmQuickAddCustomer");
  setWindowTitle(tr("Customer Wizard"));
  person_option_->setObjectName("optIndividual");
  organization_option_->setObjectName("optOrganization");
  // An individual is the default type.
  person_option_->setChecked(true);
  organization_->setObjectName("cboOrganization");
  organization_->ShowText(QString::fromStdString(customer.CustomerCompany));
  next_->setObjectName("btnNext");
  next_->setDefault(true);

  auto* kind = new QGroupBox(tr("Customer Type"));
  auto* kind_layout = new QVBoxLayout(kind);
  kind_layout->addWidget(person_option_);
  kind_layout->addWidget(organization_option_);
  auto* details = new QGroupBox(tr("Customer Details"));
  auto* form = new QFormLayout(details);
  form->addRow(name_caption_, name_);
  form->addRow(new QLabel(tr("Organization")), organization_);
  form->addRow(new QLabel(tr("Email")), email_);
  form->addRow(new QLabel(tr("Phone")), phone_);
  pages_->addWidget(NewPage(tr("Select customer type"), kind));
  pages_->addWidget(NewPage(tr("Verify customer details"), details));

  auto* cancel = new QPushButton(tr("&Cancel"));
  cancel->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(next_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  resize(460, 300);
  // One button has two actions: on the type page it moves on, and on the details page it creates
  // the customer.
  connect(next_, &QPushButton::clicked, this, [this] { pages_->currentIndex() == kType ? Next() : Create(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string CustomerWizard::CustomerType() const {
  return organization_option_->isChecked() ? "qmOrganizations" : "qmContacts";
}

void CustomerWizard::Next() {
  // An organisation has no person's name, so the name row is hidden for it, though TakeDetails
  // still reads the name box.
  const bool person = !organization_option_->isChecked();
  name_caption_->setVisible(person);
  name_->setVisible(person);
  // The organisation list is loaded before the details page shows, so the box can offer its rows.
  RunWithStatus(desk_.prompts, tr("Getting  organization list"),
                [this] { desk_.lists.List("refOrganizations").Subscriber().EnsureLoaded(); });
  pages_->setCurrentIndex(kDetails);
  next_->setText(tr("&OK"));
  (person ? static_cast<QWidget*>(name_) : organization_)->setFocus();
}

void CustomerWizard::TakeDetails(contract::TCustomer& customer) const {
  customer.CustomerType = CustomerType();
  customer.CustomerName = name_->text().toStdString();
  customer.CustomerCompany = organization_->currentText().toStdString();
  customer.CustomerEmail = email_->text().toStdString();
  customer.CustomerPhone = phone_->text().toStdString();
}

// The wizard stays open when the server refused.
void CustomerWizard::Create() {
  contract::TCustomer customer;
  TakeDetails(customer);
  DialogPrompts prompts(this, nullptr);
  std::optional<std::int32_t> id;
  // The id is set only when QuickCreateCustomer returns one; the lambda's true is its own report
  // to RunShowingErrors.
  RunShowingErrors(prompts, [&] {
    id = QuickCreateCustomer(desk_.access, desk_.check, customer);
    return true;
  });
  if (!id) return;
  // The type is the one sent, so the caller learns whether the id names a contact or an
  // organisation.
  chosen_ = ChosenCustomer{*id, customer.CustomerType};
  accept();
}

std::optional<ChosenCustomer> CustomerWizard::Execute(Desk& desk, contract::TCustomer& customer, QWidget* parent) {
  CustomerWizard wizard(desk, customer, parent);
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog is still alive after exec returns, so its boxes can be copied into the caller's
  // customer.
  wizard.TakeDetails(customer);
  return wizard.chosen_;
}

}  // namespace vex::client
