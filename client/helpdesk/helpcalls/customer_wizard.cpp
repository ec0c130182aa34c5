/*
 * Reads a customer's details from the server and runs a two-page wizard that creates a contact or
 * an organisation from details the caller supplies. Next stores the kind chosen on the first page
 * in type_, hides the name row for an organisation, fills the Organization box from the desk's
 * "refOrganizations" list and shows the details page. Ok checks the name that counts for that
 * kind, calls QuickCreateCustomer, and keeps the returned id with type_ in customer_. Execute runs
 * the wizard modally; when it is accepted, Execute copies the edited details back and answers
 * customer_.
 */
#include "client/helpdesk/helpcalls/customer_wizard.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/list_failure_note.h"

namespace vex::client {
namespace {

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// Reads one text field of the first row; a value that is not a string, such as NULL, becomes an
// empty string. The caller must make sure a row exists.
std::string Column(const data::Dataset& rows, const char* field) {
  const data::Value& value = rows.rows.front()[data::FieldIndex(rows.fields, field, rows.name)];
  return value.Holds<std::string>() ? value.AsString() : std::string();
}

}  // namespace

std::optional<CustomerDetails> ReadCustomer(Desk& desk, const CustomerKey& customer) {
  contract::TResultCode code = contract::TResultCode::VEX_RESULT_ERROR;
  const BinaryAnswer answer =
      desk.access.Service().GetCustomerDetails(desk.access.Token(), customer.id, customer.type, code);
  // The desk's check must pass and the code must be exactly OK; any other code yields none before
  // the answer is decoded.
  if (!desk.check(code) || code != contract::TResultCode::VEX_RESULT_OK) return std::nullopt;
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* rows = stream.FindDataset("CustomerDetails");
  // A missing CustomerDetails dataset, or one with no rows, also yields none, which keeps Column's
  // front() off an empty row list.
  if (rows == nullptr || rows->rows.empty()) return std::nullopt;
  return CustomerDetails{Column(*rows, "CustomerName"), Column(*rows, "CustomerCompany"),
                         Column(*rows, "CustomerEmail"), Column(*rows, "CustomerPhone")};
}

CustomerWizard::CustomerWizard(Desk& desk, const CustomerDetails& details, QWidget* parent)
    : QDialog(parent),
      desk_(desk),
      prompts_(this, nullptr),
      pages_(new QStackedWidget),
      individual_(new QRadioButton(tr("This customer is an individual"))),
      organization_(new QRadioButton(tr("This customer is an organization"))),
      name_caption_(new QLabel(tr("Customer Name"))),
      name_(new QLineEdit(FromStd(details.name))),
      company_(new QComboBox),
      email_(new QLineEdit(FromStd(details.email))),
      phone_(new QLineEdit(FromStd(details.phone))),
      unlisted_(new ListFailureNote),
      next_(new QPushButton(tr("&Next"))),
      ok_(new QPushButton(tr("&OK"))) {
  setObjectName("frmQuickAddCustomer");
  setWindowTitle(tr("Customer Wizard"));
  individual_->setObjectName("radIndividual");
  organization_->setObjectName("radOrganization");
  // Individual starts checked, so pressing Next without a choice makes a contact.
  individual_->setChecked(true);
  name_->setObjectName("txtCustomerName");
  company_->setObjectName("cboOrganization");
  email_->setObjectName("txtEmail");
  phone_->setObjectName("txtPhone");
  next_->setObjectName("btnNext");
  ok_->setObjectName("btnOK");
  company_->setEditable(true);
  // The box accepts any typed organisation name, but NoInsert keeps typed text out of the list.
  // The case-insensitive completer offers "Acme" for "acme".
  company_->setInsertPolicy(QComboBox::NoInsert);
  company_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  // The prefilled company is set as edit text before any list is loaded; ListOrganizations puts it
  // back after refilling.
  company_->setEditText(FromStd(details.company));
  name_->setMaxLength(255);
  email_->setMaxLength(255);
  phone_->setMaxLength(30);

  auto* type_page = new QWidget;
  type_page->setObjectName("tabType");
  auto* type_group = new QGroupBox(tr("Customer Type"));
  auto* type_layout = new QVBoxLayout(type_group);
  type_layout->addWidget(individual_);
  type_layout->addWidget(organization_);
  auto* type_box = new QVBoxLayout(type_page);
  // The translated heading is escaped before the bold tags wrap it, so a translation holding "<"
  // or "&" shows as text.
  type_box->addWidget(new QLabel("<b>" + tr("Select customer type").toHtmlEscaped() + "</b>"));
  type_box->addWidget(type_group);
  type_box->addStretch(1);

  auto* details_page = new QWidget;
  details_page->setObjectName("tabDetails");
  auto* details_group = new QGroupBox(tr("Customer Details"));
  auto* form = new QFormLayout(details_group);
  form->addRow(name_caption_, name_);
  form->addRow(tr("Organization"), company_);
  form->addRow(tr("Email"), email_);
  form->addRow(tr("Phone"), phone_);
  unlisted_->SetText(tr("The organizations could not be read, so the Organization box does not list them."));
  // The note shows only after a failed read of the organisations; its retry signal runs
  // ListOrganizations again.
  unlisted_->hide();
  auto* details_box = new QVBoxLayout(details_page);
  details_box->addWidget(new QLabel("<b>" + tr("Verify customer details").toHtmlEscaped() + "</b>"));
  details_box->addWidget(details_group);
  details_box->addWidget(unlisted_);
  details_box->addStretch(1);
  pages_->addWidget(type_page);
  pages_->addWidget(details_page);

  auto* cancel = new QPushButton(tr("&Cancel"));
  cancel->setObjectName("btnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(next_);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  // Only one of Next and OK is visible at a time, and the visible one is the default button.
  ok_->hide();
  next_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  connect(next_, &QPushButton::clicked, this, &CustomerWizard::Next);
  connect(ok_, &QPushButton::clicked, this, &CustomerWizard::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(unlisted_, &ListFailureNote::RetryRequested, this, &CustomerWizard::ListOrganizations);
  resize(460, 300);
}

void CustomerWizard::Next() {
  const bool individual = individual_->isChecked();
  // type_ holds the server table name of the kind and is later sent as CustomerType and kept in
  // the returned key.
  type_ = individual ? kContacts : kOrganizations;
  name_caption_->setVisible(individual);
  name_->setVisible(individual);
  // The organisations are read when the details page opens, not at construction, so a failed read
  // shows its note on the page that holds it.
  ListOrganizations();
  pages_->setCurrentIndex(1);
  next_->hide();
  ok_->show();
  ok_->setDefault(true);
}

void CustomerWizard::ListOrganizations() {
  ServerList& organizations = desk_.lists.List("refOrganizations");
  // listed is RunShowingErrors's answer. When it is false, the note shows and the box keeps the
  // items it held.
  const bool listed = RunShowingErrors(prompts_, tr("Getting  organization list"), [&] {
    organizations.Require();
    return true;
  });
  unlisted_->setVisible(!listed);
  if (!listed) return;
  QStringList names;
  const ListTableModel& rows = organizations.Model();
  for (int row = 0; row < rows.rowCount(); ++row) {
    const data::Value& name = rows.Value(row, "Description");
    // Rows with a NULL Description are skipped; the rest are sorted without regard to case.
    if (!name.IsNull()) names << QString::fromStdString(name.AsString());
  }
  names.sort(Qt::CaseInsensitive);
  // clear() also empties an editable box's text, so the typed text is saved first and set back
  // after the new items.
  const QString typed = company_->currentText();
  company_->clear();
  company_->addItems(names);
  company_->setEditText(typed);
}

CustomerDetails CustomerWizard::Details() const {
  return {name_->text().toStdString(), company_->currentText().toStdString(), email_->text().toStdString(),
          phone_->text().toStdString()};
}

void CustomerWizard::Ok() {
  // A customer is found or created by its name: an individual's, or an organisation's.
  const bool individual = type_ == kContacts;
  // For an organisation the Organization box is the name, so its current text is checked and it
  // gets focus when blank.
  QWidget* name = individual ? static_cast<QWidget*>(name_) : company_;
  if ((individual ? name_->text() : company_->currentText()).trimmed().isEmpty()) {
    prompts_.ShowMessage(individual ? tr("You must enter the customer's name")
                                    : tr("You must enter the name of the customer's organization"));
    name->setFocus();
    return;
  }
  const CustomerDetails details = Details();
  // The details are taken before the call and sent whole, including the name row that is hidden
  // for an organisation. customer_ is set only when the desk's check passes; otherwise the wizard
  // stays open with no key.
  const bool created = RunShowingErrors(prompts_, [&] {
    contract::TCustomer customer;
    customer.CustomerType = type_;
    customer.CustomerName = details.name;
    customer.CustomerCompany = details.company;
    customer.CustomerEmail = details.email;
    customer.CustomerPhone = details.phone;
    contract::TResultCode code{};
    const std::int32_t id = desk_.access.Service().QuickCreateCustomer(desk_.access.Token(), &customer, code);
    if (!desk_.check(code)) return false;
    customer_ = CustomerKey{id, type_};
    return true;
  });
  if (created) accept();
}

std::optional<CustomerKey> CustomerWizard::Execute(Desk& desk, CustomerDetails& details, QWidget* parent) {
  CustomerWizard wizard(desk, details, parent);
  // On Cancel or any other close, the caller's details are left unchanged and no key comes back.
  if (wizard.exec() != QDialog::Accepted) return std::nullopt;
  details = wizard.Details();
  return wizard.Customer();
}

}  // namespace vex::client
