/*
 * Builds the window of one software installation. An EditedRow over the machine tables' Software
 * model, keyed by Id, holds the user's edits apart from the model until PostEdits writes them in.
 * A RowBinder ties each editor on the Details page to one field of that row. Open sets the key and
 * presents the window, and ShowRow refreshes every editor before switching the status group and
 * the product row on whether the row is audited. Report prints the same fields as HTML and adds
 * the Activity grid when it is loaded.
 */
#include "client/inventory/machines/software_install_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/inventory/machines/device_window.h"
#include "client/inventory/machines/html_report.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/date_box.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

// binder_ takes row_ by reference, so row_ must stay declared before binder_ in the class, because
// the declaration order, not this list, decides which is built first.
SoftwareInstallWindow::SoftwareInstallWindow(Desk& desk, MachineInfo& machine, MachineTables& tables, QWidget* parent)
    : InstalledItemWindow("frmMachineSoftware", desk, parent),
      machine_(machine),
      tables_(tables),
      row_(tables.Software(), "Id"),
      binder_(row_, prompts_, this) {
  Command("actSaveAndNew")->setVisible(false);
  pages_->AddPage("pgDetails", QT_TRANSLATE_NOOP("Machines", "Install"), [this] { return DetailsPage(); });
  // The Activity view is made by this factory, so history_ stays null until the page is built, and
  // Report checks for that.
  pages_->AddPage("pgHistory", QT_TRANSLATE_NOOP("Machines", "Activity"), [this] {
    history_ = new ActivityView(
        desk_, prompts_, "qmMachinesSoftware", [this] { return InstallationId(); },
        [this] { return MachineItemLink(machine_, "qmMachinesSoftware", InstallationId(), row_.Get("Description")); });
    return history_;
  });
  // The Activity page is offered only to users holding the help desk module.
  pages_->SetPageVisible(kHistory, lib::HasAnyModule(*desk.access.CurrentUser().Access,
                                                     lib::ModuleSetOf({contract::TModuleCode::modHelpDesk})));
  // The activity is fetched when its page is turned to, not when the window opens.
  connect(pages_, &PagedBody::PageChanged, this, [this](int page) {
    if (page == kHistory) history_->EnsureLoaded();
  });
}

QWidget* SoftwareInstallWindow::DetailsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* title = captions_.Label(QT_TRANSLATE_NOOP("Machines", "Software Details"));
  title->setStyleSheet("font-weight: bold; font-size: 11pt;");
  layout->addWidget(title);
  status_group_ = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Software Status"));
  auto* status_form = new QFormLayout(status_group_);
  status_ = new QLabel;
  status_->setObjectName("lblStatus");
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Status")), status_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Alert Level")),
                      binder_.ValueList("AlertLevel", "cxComponentAlertLevel"));
  layout->addWidget(status_group_);
  QGroupBox* registration = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Product Registration"));
  auto* registration_form = new QFormLayout(registration);
  registration_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Product ID")), binder_.Text("ProductID"));
  registration_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Registered User")), binder_.Text("RegUser"));
  registration_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Registered Company")),
                            binder_.Text("RegCompany"));
  layout->addWidget(registration);
  form_ = new QFormLayout;
  layout->addLayout(form_);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Description")), binder_.Text("Description"));
  // product_ is kept so that ShowRow can hide its form row for audited installations.
  product_ = binder_.Lookup("SoftwareId", desk_.lists.List("refProductList"), "Id", "Product");
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Software Product")), product_);
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Specific Version")), binder_.Text("SpecificVersion"));
  // InstalledBy is the name read with the record, shown for a technician key that refTechnicians
  // no longer holds.
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Installed By")),
                binder_.Lookup("InstalledById", desk_.lists.List("refTechnicians"), "Id", "FileAs", "InstalledBy"));
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Date Installed")), binder_.Date("InstallDate"));
  form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Notes")), binder_.Memo("Notes"));
  // The editors show the row at once. status_, status_group_, form_ and product_ exist only from
  // here on, so ShowRow before this page is built refreshes only the binder.
  ShowRow();
  return page;
}

// A Null or non-boolean IsAudited counts as manual: the status group is hidden and the product row
// is shown.
bool SoftwareInstallWindow::Audited() const {
  const data::Value audited = row_.Get("IsAudited");
  return audited.Holds<bool>() && audited.AsBoolean();
}

QString SoftwareInstallWindow::Caption() const {
  return captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Install Details"));
}

void SoftwareInstallWindow::Open(std::int32_t installation) {
  // Setting the key drops any edits kept from the installation shown before.
  row_.SetKey(installation);
  is_new_item_ = false;
  Present();
}

// A DataError from the model (a required field empty) leaves the edits kept, so the user can
// correct them and post again.
void SoftwareInstallWindow::PostEdits() { row_.PostEdits(); }

void SoftwareInstallWindow::DeleteItem() {
  // A key with no model row (Row returns -1) deletes nothing.
  if (const int row = row_.Row(); row >= 0) row_.Model().DeleteRow(row);
}

void SoftwareInstallWindow::ShowRow() {
  binder_.Show();
  // Before DetailsPage ran, the status widgets do not exist, so only the binder's editors are
  // refreshed.
  if (status_ == nullptr) return;
  status_->setText(AlertStatusText(row_.Get("AlertStatus")));
  status_group_->setVisible(Audited());
  // An audited row shows its status and hides the product it was matched to; a manual row does the
  // reverse.
  form_->setRowVisible(product_, !Audited());
}

QString SoftwareInstallWindow::Report() const {
  // The activity prints whether or not its page was visited.
  if (pages_->IsPageVisible(kHistory)) pages_->Page(kHistory);
  // When the Activity page is hidden, history_ can stay null, and the activity section below is
  // then left out.
  if (history_ != nullptr) history_->EnsureLoaded();
  HtmlReport report(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Software Installation Details")));
  const auto line = [&](const char* caption, const QString& value) { report.Line(captions_.Tr(caption), value); };
  const auto field = [&](const char* caption, const char* name) { line(caption, CellText(row_.Get(name))); };
  report.Section(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Software Details")));
  field(QT_TRANSLATE_NOOP("Machines", "Description"), "Description");
  DeskLookups lookups(desk_.lists);
  line(QT_TRANSLATE_NOOP("Machines", "Software Product"),
       QString::fromStdString(lookups.ListedText("refProductList", row_.Get("SoftwareId"), "Product")));
  field(QT_TRANSLATE_NOOP("Machines", "Specific Version"), "SpecificVersion");
  // A technician the list no longer offers prints by the name read with the installation.
  const data::Value installer = row_.Get("InstalledById");
  const std::string listed = lookups.ListedText("refTechnicians", installer, "FileAs");
  // A Null InstalledById prints the empty listed text rather than the InstalledBy name. A key the
  // list lacks prints InstalledBy.
  line(QT_TRANSLATE_NOOP("Machines", "Installed By"),
       listed.empty() && !installer.IsNull() ? CellText(row_.Get("InstalledBy")) : QString::fromStdString(listed));
  field(QT_TRANSLATE_NOOP("Machines", "Date Installed"), "InstallDate");
  // Status and alert level print only for audited installations, as the Details page shows them
  // only then.
  if (Audited()) {
    line(QT_TRANSLATE_NOOP("Machines", "Status"), AlertStatusText(row_.Get("AlertStatus")));
    line(QT_TRANSLATE_NOOP("Machines", "Alert Level"),
         EditText(EditRepositoryItem("cxComponentAlertLevel"), ToQVariant(row_.Get("AlertLevel"))));
  }
  report.Section(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Product Registration")));
  field(QT_TRANSLATE_NOOP("Machines", "Product ID"), "ProductID");
  field(QT_TRANSLATE_NOOP("Machines", "Registered User"), "RegUser");
  field(QT_TRANSLATE_NOOP("Machines", "Registered Company"), "RegCompany");
  field(QT_TRANSLATE_NOOP("Machines", "Notes"), "Notes");
  // The activity as its page shows it: the same texts, newest first.
  if (history_ != nullptr && history_->List().Model().IsOpen()) {
    // The activity section prints only when its list model is open, so the report never shows an
    // unloaded table.
    report.Section(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Activity History")));
    report.Table(history_->Grid().ShownCaptions(), history_->Grid().ShownRows());
  }
  return report.Html();
}

}  // namespace vex::client
