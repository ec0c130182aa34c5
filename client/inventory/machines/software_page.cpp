/*
 * Shows a machine's software installations in a DetailGrid over the machine tables' Software
 * model, filtered to the rows of the machine the machine_ callback names. New, Delete and the
 * alert-level menu change that model through MachineTables, each inside RunShowingErrors so that a
 * raised error is shown through the prompts. Activating a row passes its Id to the open callback.
 * The Delete command is visible only while rows are selected.
 */
#include "client/inventory/machines/software_page.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "client/inventory/machines/alert_level_menu.h"
#include "client/inventory/machines/pickers.h"
#include "client/inventory/machines/value_texts.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

SoftwarePage::SoftwarePage(Desk& desk, Prompts& prompts, MachineTables& tables, std::function<std::int32_t()> machine,
                           std::function<void(std::int32_t)> open, QWidget* parent)
    : QWidget(parent), desk_(desk), prompts_(prompts), tables_(tables), machine_(std::move(machine)) {
  setObjectName("pgSoftware");
  grid_ = new DetailGrid(tables.Software(), "Machines",
                         {{"Description", QT_TRANSLATE_NOOP("Machines", "Description")},
                          {"ProductID", QT_TRANSLATE_NOOP("Machines", "Product ID"), {}, false, false, 220},
                          {"RegUser", QT_TRANSLATE_NOOP("Machines", "Registered User"), {}, true},
                          {"RegCompany", QT_TRANSLATE_NOOP("Machines", "Registered Company"), {}, true},
                          {"SoftwareId", QT_TRANSLATE_NOOP("Machines", "Software Product"),
                           LookupCellText("SoftwareId", desk.lists.List("refProductList"), "Product"), true},
                          {"InstalledById", QT_TRANSLATE_NOOP("Machines", "Installed By"),
                           LookupCellText("InstalledById", desk.lists.List("refTechnicians"), "FileAs"), true},
                          {"InstallDate", QT_TRANSLATE_NOOP("Machines", "Install Date"), {}, true},
                          {"AlertLevel", QT_TRANSLATE_NOOP("Machines", "Alert Level"),
                           ListText("AlertLevel", "cxComponentAlertLevel"), true},
                          {"Status", QT_TRANSLATE_NOOP("Machines", "Status"), {}, true}});
  grid_->setObjectName("vwSoftware");
  // Rows start sorted by the first column, Description.
  grid_->SortByColumn(0);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* toolbar = new QToolBar;
  toolbar->setObjectName("barGrpSoftware");
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  new_ = toolbar->addAction(QString());
  new_->setObjectName("actNewSoftware");
  delete_ = toolbar->addAction(QString());
  delete_->setObjectName("actDeleteSoftware");
  captions_.Add(new_, QT_TRANSLATE_NOOP("Machines", "New"),
                QT_TRANSLATE_NOOP("Machines", "Add software installations to this machine"));
  captions_.Add(delete_, QT_TRANSLATE_NOOP("Machines", "Delete"),
                QT_TRANSLATE_NOOP("Machines", "Delete the selected software installations"));
  const AlertLevelMenu levels = MakeAlertLevelMenu(this, captions_);
  alert_level_ = levels.menu;
  same_as_machine_ = levels.same_as_machine;
  ignore_ = levels.ignore;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(grid_);

  connect(new_, &QAction::triggered, this, &SoftwarePage::NewInstallations);
  connect(delete_, &QAction::triggered, this, &SoftwarePage::DeleteSelected);
  // Same as machine stores level 0 and Ignore stores level 2. ShowMenu reads 2 back as ignored.
  connect(same_as_machine_, &QAction::triggered, this, [this] { SetSelectedAlertLevel(0); });
  connect(ignore_, &QAction::triggered, this, [this] { SetSelectedAlertLevel(2); });
  connect(grid_, &DetailGrid::SelectionChanged, this, &SoftwarePage::UpdateCommands);
  connect(grid_, &QWidget::customContextMenuRequested, this, &SoftwarePage::ShowMenu);
  connect(grid_, &DetailGrid::RowActivated, this, [this, open](int row) {
    // The activated row indexes the Software model directly. A row whose Id is Null opens nothing.
    const data::Value& id = tables_.Software().Value(row, "Id");
    if (!id.IsNull()) open(id.AsInt32());
  });
  // Applies the machine filter and sets Delete's visibility before the page is first shown.
  Refilter();
}

QAction* SoftwarePage::Command(const char* name) const { return findChild<QAction*>(name); }

void SoftwarePage::Refilter() {
  const ListTableModel* model = &tables_.Software();
  // machine_ is called on each filter check, so the filter uses the machine current whenever the
  // grid refilters.
  grid_->Rows().SetRowFilter([this, model](int row) { return MachineTables::OnMachine(*model, row, machine_()); });
  UpdateCommands();
}

void SoftwarePage::SelectInstallation(std::int32_t installation) {
  // An id with no row in the model (RowOf gives -1) leaves the selection as it was.
  if (const int row = MachineTables::RowOf(tables_.Software(), "Id", installation); row >= 0)
    grid_->SelectModelRow(row);
}

void SoftwarePage::NewInstallations() {
  const std::vector<std::int32_t> products = SelectProducts(desk_);
  // An empty pick, as on cancel, adds nothing and skips the refilter.
  if (products.empty()) return;
  RunShowingErrors(prompts_, [&] {
    tables_.AddInstallations(products, desk_.lists.List("refProductList").Model(), machine_());
    return true;
  });
  // Refilters so that the rows just added for this machine pass the filter and appear.
  Refilter();
}

void SoftwarePage::DeleteSelected() {
  // Ids are collected before any deletion because each DeleteRow shifts the model rows, so each
  // row is looked up again by its Id in the loop.
  const std::vector<std::int32_t> installations = grid_->SelectedKeys("Id");
  // With nothing selected, no confirmation is asked.
  if (installations.empty() ||
      !prompts_.AskConfirm(captions_.Tr(
          QT_TRANSLATE_NOOP("Machines", "Are you sure you want to delete the selected software installation(s)?"))))
    return;
  RunShowingErrors(prompts_, [&] {
    ListTableModel& software = tables_.Software();
    for (std::int32_t id : installations) {
      if (const int row = MachineTables::RowOf(software, "Id", id); row >= 0) software.DeleteRow(row);
    }
    return true;
  });
  UpdateCommands();
}

void SoftwarePage::SetSelectedAlertLevel(int level) {
  const std::vector<std::int32_t> installations = grid_->SelectedKeys("Id");
  RunShowingErrors(prompts_, [&] {
    MachineTables::SetAlertLevel(tables_.Software(), installations, level);
    return true;
  });
}

// Delete is hidden, not disabled, while the grid has no selection.
void SoftwarePage::UpdateCommands() { delete_->setVisible(!grid_->SelectedModelRows().empty()); }

void SoftwarePage::ShowMenu(const QPoint& at) {
  QMenu menu(this);
  menu.addAction(new_);
  const std::vector<int> rows = grid_->SelectedModelRows();
  if (!rows.empty()) {
    // The check marks follow the first selected row only. For example, if that row holds 2, Ignore
    // is checked even when other selected rows hold 0.
    const data::Value& current = tables_.Software().Value(rows.front(), "AlertLevel");
    const bool ignored = !current.IsNull() && current.AsInt32() == 2;
    same_as_machine_->setChecked(!ignored);
    ignore_->setChecked(ignored);
    // The alert level submenu is offered only when rows are selected.
    menu.addMenu(alert_level_);
  }
  menu.addAction(delete_);
  // The point is mapped through the grid's viewport to screen coordinates.
  menu.exec(grid_->viewport()->mapToGlobal(at));
}

void SoftwarePage::changeEvent(QEvent* event) {
  // A language change retranslates the toolbar captions and the grid's column headers.
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    grid_->Retranslate();
  }
  QWidget::changeEvent(event);
}

}  // namespace vex::client
