/*
 * Edits one row of the shared contracts table in place, on a single page. Open points the row at
 * an existing id. NewItem appends a row with the product's id, the settings' currency and the
 * current time as its start, and then both present the window. Saving posts to the model only
 * while it is editing, deleting removes the row from the table, and the report prints the same
 * contract lines as the product's report.
 */
#include "client/inventory/software/software_contract_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/software/software_report.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/windows/date_box.h"

namespace vex::client {

SoftwareContractWindow::SoftwareContractWindow(Desk& desk, SoftwareTables& tables,
                                               std::function<std::int32_t()> product, QWidget* parent)
    : InstalledItemWindow("frmSoftwareContract", desk, parent, "Software"),
      tables_(tables),
      product_(std::move(product)),
      row_(tables.Contracts(), "Id"),
      binder_(row_, prompts_, this) {
  // The only page; its builder fills the editors through binder_.Show once they exist.
  pages_->AddPage("pgContract", QT_TRANSLATE_NOOP("Software", "Contract"), [this] { return ContractPage(); });
  resize(600, 520);
}

QWidget* SoftwareContractWindow::ContractPage() {
  using Kind = contract::TOrganizationFilter;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // Unlike the asset window, this one keeps no editor pointers, since none of its rows is ever
  // hidden.
  const auto row = [this, form](const char* caption, QWidget* editor) {
    form->addRow(captions_.Label(caption), editor);
  };
  row(QT_TRANSLATE_NOOP("Software", "Contractor"),
      OrganizationEditor(binder_, desk_, "ContractorId", Kind::ogtServiceProvider));
  row(QT_TRANSLATE_NOOP("Software", "Contract Reference"), binder_.Text("Reference"));
  row(QT_TRANSLATE_NOOP("Software", "Location"), OrganizationEditor(binder_, desk_, "LocationId", Kind::ogtSite));
  row(QT_TRANSLATE_NOOP("Software", "Order Number"), binder_.Text("OrderNumber"));
  row(QT_TRANSLATE_NOOP("Software", "Start Date"), binder_.Date("StartDate", true));
  row(QT_TRANSLATE_NOOP("Software", "Termination Date"), binder_.Date("TerminationDate"));
  row(QT_TRANSLATE_NOOP("Software", "Payment Type"), binder_.ValueList("PaymentType", "cxPaymentType"));
  row(QT_TRANSLATE_NOOP("Software", "Payment Amount"), binder_.Number("Cost"));
  row(QT_TRANSLATE_NOOP("Software", "Currency"),
      binder_.TextList("Currency", desk_.lists.List("refCurrencies"), "Abbreviation"));
  row(QT_TRANSLATE_NOOP("Software", "Exchange Rate"), binder_.Number("ExchangeRate"));
  // Called once both the currency and the exchange-rate editors are bound.
  FollowCurrencyRate(binder_, desk_);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Software", "Notes")));
  layout->addWidget(binder_.Memo("Notes"), 1);
  binder_.Show();
  return page;
}

void SoftwareContractWindow::Open(std::int32_t contract) {
  row_.SetKey(contract);
  is_new_item_ = false;
  Present();
}

void SoftwareContractWindow::NewItem() {
  // WallClockNow is read when the contract is added, so its start date is the moment Add Contract
  // ran, not the moment of the save.
  row_.SetKey(tables_.AppendContract(product_(), NewRecordCurrency(desk_.access.Settings()), WallClockNow()));
  is_new_item_ = true;
  Present();
}

void SoftwareContractWindow::PostEdits() {
  // Posts only while the model is editing, so a row with no pending edits is not posted.
  if (row_.Model().State() != EditState::kBrowse) row_.Model().Post();
}

void SoftwareContractWindow::BeforePost() { KeepDefaultExchange(desk_, row_); }

// Removes only this contract's row; an id no longer in the table deletes nothing.
void SoftwareContractWindow::DeleteItem() { SoftwareTables::DeleteRows(row_.Model(), {ContractId()}); }

QString SoftwareContractWindow::Caption() const {
  return captions_.Tr(QT_TRANSLATE_NOOP("Software", "Contract Details"));
}

QString SoftwareContractWindow::Report() const {
  // The report title is the window caption, which Caption already translates.
  HtmlReport report(Caption());
  AddContractLines(
      report, [this](const char* field) { return row_.Get(field); }, desk_);
  return report.Html();
}

}  // namespace vex::client
