/*
 * Edits one row of the shared assets table in place, through a binder that feeds the two pages
 * built by the builders given to pages_. Open points the row at an existing id, while NewItem
 * first appends a defaulted row and keys on it; both then present the window. The binder re-runs
 * ShowParts whenever the asset or licence type changes, so the media, barcode, licence type and
 * count rows follow the same rule the report prints by. Posting, cancelling and deleting all act
 * on the table's model.
 */
#include "client/inventory/software/software_asset_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/software/asset_parts.h"
#include "client/inventory/software/software_report.h"

namespace vex::client {

SoftwareAssetWindow::SoftwareAssetWindow(Desk& desk, SoftwareTables& tables, std::function<std::int32_t()> product,
                                         QWidget* parent)
    : InstalledItemWindow("frmSoftwareAsset", desk, parent, "Software"),
      tables_(tables),
      product_(std::move(product)),
      row_(tables.Assets(), "Id"),
      binder_(row_, prompts_, this) {
  // The page builders run only through pages_, so form_ and the four editor pointers stay null
  // until the asset page exists, which ShowParts checks for.
  pages_->AddPage("pgAsset", QT_TRANSLATE_NOOP("Software", "Asset"), [this] { return AssetPage(); });
  pages_->AddPage("pgFinancials", QT_TRANSLATE_NOOP("Software", "Financials"), [this] { return FinancialsPage(); });
  // A change to either type can add or remove editor rows, so both fields re-run ShowParts.
  binder_.OnChange("AssetType", [this] { ShowParts(); });
  binder_.OnChange("LicenseType", [this] { ShowParts(); });
}

QWidget* SoftwareAssetWindow::AssetPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  form_ = new QFormLayout;
  layout->addLayout(form_);
  // Adds a captioned row and hands the editor back, so the editors whose rows ShowParts toggles
  // can be kept.
  const auto row = [this](const char* caption, QWidget* editor) {
    form_->addRow(captions_.Label(caption), editor);
    return editor;
  };
  row(QT_TRANSLATE_NOOP("Software", "Type"), binder_.ValueList("AssetType", "cxAssetType"));
  row(QT_TRANSLATE_NOOP("Software", "Location"),
      OrganizationEditor(binder_, desk_, "LocationId", contract::TOrganizationFilter::ogtSite));
  media_type_ = row(QT_TRANSLATE_NOOP("Software", "Media Type"), binder_.Suggested("MediaType", "cxMediaType"));
  barcode_ = row(QT_TRANSLATE_NOOP("Software", "Barcode"), binder_.Text("BarcodeNumber"));
  licence_type_ = row(QT_TRANSLATE_NOOP("Software", "License Type"), binder_.ValueList("LicenseType", "cxLicenseType"));
  licence_count_ = row(QT_TRANSLATE_NOOP("Software", "License Count"), binder_.Integer("LicenseCount"));
  row(QT_TRANSLATE_NOOP("Software", "Serial Number"), binder_.Text("SerialNumber"));
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Software", "Notes")));
  layout->addWidget(binder_.Memo("Notes"), 1);
  // Fills the new editors from the current row and hides the parts that do not apply before the
  // page first shows.
  ShowRow();
  return page;
}

QWidget* SoftwareAssetWindow::FinancialsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  AddFinancialEditors(form, binder_, financial_captions_, desk_);
  // Shows the row in the financial editors, which were bound to the binder only just now.
  binder_.Show();
  return Scrolled(page);
}

void SoftwareAssetWindow::ShowParts() {
  // The binder can call this before the asset page exists, when there are no rows to toggle yet.
  if (form_ == nullptr) return;
  // Reads the types from the row rather than the editors, as Report does. For example, AssetType 0
  // with LicenseType 0 hides media type and barcode and shows licence type and count.
  const AssetParts parts = AssetPartsOf(row_.Get("AssetType"), row_.Get("LicenseType"));
  form_->setRowVisible(media_type_, parts.media);
  form_->setRowVisible(barcode_, parts.media);
  form_->setRowVisible(licence_type_, parts.licence);
  form_->setRowVisible(licence_count_, parts.licence_count);
}

void SoftwareAssetWindow::Open(std::int32_t asset) {
  // Only moves the row to that key; the row must already be in the shared assets table.
  row_.SetKey(asset);
  is_new_item_ = false;
  Present();
}

void SoftwareAssetWindow::NewItem() {
  // The row is appended to the shared table under a temporary id before the window shows it. The
  // product id comes from the product window's callback at this moment, and the currency from the
  // client settings.
  row_.SetKey(tables_.AppendAsset(product_(), NewRecordCurrency(desk_.access.Settings())));
  is_new_item_ = true;
  Present();
}

void SoftwareAssetWindow::PostEdits() {
  // Posts only while the model is editing, so a row with no pending edits is not posted.
  if (row_.Model().State() != EditState::kBrowse) row_.Model().Post();
}

void SoftwareAssetWindow::BeforePost() { KeepDefaultExchange(desk_, row_); }

// Removes only this asset's row from the shared table; an id no longer there deletes nothing.
void SoftwareAssetWindow::DeleteItem() { SoftwareTables::DeleteRows(row_.Model(), {AssetId()}); }

void SoftwareAssetWindow::ShowRow() {
  binder_.Show();
  ShowParts();
}

QString SoftwareAssetWindow::Caption() const { return captions_.Tr(QT_TRANSLATE_NOOP("Software", "Asset Details")); }

// Reads every field through row_.Get, the same FieldReader shape the product report uses for each
// table row, so both print the same asset lines.
QString SoftwareAssetWindow::Report() const {
  HtmlReport report(captions_.Tr(QT_TRANSLATE_NOOP("Software", "Asset Details")));
  AddAssetLines(
      report, [this](const char* field) { return row_.Get(field); }, desk_);
  report.Section(captions_.Tr(QT_TRANSLATE_NOOP("Software", "Financial Details")));
  AddAssetFinancialLines(
      report, [this](const char* field) { return row_.Get(field); }, desk_);
  return report.Html();
}

void SoftwareAssetWindow::changeEvent(QEvent* event) {
  // The financial captions use the "Machines" texts, outside the window's own captions, so they
  // are retranslated here.
  if (event->type() == QEvent::LanguageChange) financial_captions_.Retranslate();
  InstalledItemWindow::changeEvent(event);
}

}  // namespace vex::client
