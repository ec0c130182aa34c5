/*
 * Defines three pickers on top of PickerDialog. Each is created once per desk through TheDialog
 * and then reused, so its combo box or grid keeps the previous choice between calls. Each Run
 * first loads the desk list it shows, then prepares the view and runs exec(). It returns the
 * choice, or an empty result when the dialog is cancelled. SelectProducts and SelectProduct share
 * the same product dialog, in multi-selection and single-selection mode respectively.
 */
#include "client/inventory/machines/pickers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/picker_dialog.h"
#include "client/shell/windows/row_choice.h"

namespace vex::client {

namespace {

class SelectMachineDialog : public PickerDialog {
 public:
  explicit SelectMachineDialog(Desk& desk)
      : PickerDialog("frmSelectMachine", QT_TRANSLATE_NOOP("Machines", "Select Machine"), "InstallingSpareParts", desk),
        machines_(new QComboBox) {
    layout_->addWidget(
        captions_.Label(QT_TRANSLATE_NOOP("Machines", "Please select a machine to install the part into")));
    machines_->setObjectName("cboMachine");
    machines_->setEditable(true);
    machines_->setInsertPolicy(QComboBox::NoInsert);
    machines_->setMinimumWidth(360);
    // Only the model is attached here; the list may not be loaded yet, so column choice and sizing
    // wait for Run, after EnsureLoaded.
    ListTableModel& model = desk.lists.List("refMachineList").Model();
    auto* view = new QTableView;  // the machine name and its tag side by side
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);  // a name breaks at no hyphen ("WAREHOUSE-" over "PC")
    view->verticalHeader()->hide();
    view->horizontalHeader()->hide();
    machines_->setView(view);
    machines_->setModel(&model);
    // The RowChoice is made once with the box, so the row chosen on one call is still known on the
    // next.
    choice_ = new RowChoice(*machines_);
    Finish(machines_);
  }

  std::optional<std::int32_t> Run() {
    EnsureLoaded("refMachineList", QT_TRANSLATE_NOOP("Machines", "Getting machine list"));
    ListTableModel& model = desk_.lists.List("refMachineList").Model();
    // FieldColumn gives -1 for a missing field, and std::max turns that into column 0 so the box
    // still shows something.
    machines_->setModelColumn(std::max(0, model.FieldColumn("MachineName")));
    auto* view = static_cast<QTableView*>(machines_->view());
    // The Id column is hidden only when the list has one; otherwise no column is hidden.
    if (model.FieldColumn("Id") >= 0) view->setColumnHidden(model.FieldColumn("Id"), true);
    // Each column as wide as its texts, and the list opens wide enough for them side by side.
    view->resizeColumnsToContents();
    // The popup's minimum width is the total column width, plus the vertical scrollbar, plus the
    // frame on both sides. For example, columns of 200 and 120, a 16-pixel scrollbar and a 1-pixel
    // frame give 200+120+16+2 = 338.
    view->setMinimumWidth(view->horizontalHeader()->length() + view->verticalScrollBar()->sizeHint().width() +
                          2 * view->frameWidth());
    machines_->setFocus();
    // The cursor goes to the start so a long machine name shows its beginning rather than its end.
    machines_->lineEdit()->setCursorPosition(0);
    choice_->Shown();  // the previous choice, shown again
    if (exec() != QDialog::Accepted) return std::nullopt;
    // Accepted is reached only through Acceptable, which demands a row of 0 or more, so Row()
    // points at a real row here.
    return model.Value(choice_->Row(), "Id").AsInt32();
  }

 private:
  bool Acceptable() override {
    if (choice_->Row() >= 0) return true;
    prompts_.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Please select a machine or click cancel")));
    return false;
  }

  QComboBox* machines_;
  RowChoice* choice_;
};

class SelectProductsDialog : public PickerDialog {
 public:
  explicit SelectProductsDialog(Desk& desk)
      : PickerDialog("frmSelectProducts", QT_TRANSLATE_NOOP("Machines", "Select Products"), "Machinedetailssoftware", desk),
        caption_(new QLabel),
        grid_(new DetailGrid(desk.lists.List("refProductList").Model(), "Machines",
                             {{"Id", "Id", {}, true},
                              {"Product", QT_TRANSLATE_NOOP("Machines", "Product")},
                              {"Version", QT_TRANSLATE_NOOP("Machines", "Version"), {}, false, false, 120}})) {
    caption_->setObjectName("dxSelectCaption");
    grid_->setObjectName("grdProductList");
    // Column 0 is the hidden Id, so sorting on column 1 orders the list by product name.
    grid_->SortByColumn(1);
    layout_->addWidget(caption_);
    Finish(grid_);
    resize(520, 420);
    // chosen_ keeps the order of selection rather than grid order. Ids no longer selected are
    // dropped and new ones are appended, so earlier picks keep their places. For example, picking
    // product 5 and then product 3 yields {5, 3}, even if the grid lists 3 first.
    connect(grid_, &DetailGrid::SelectionChanged, this, [this] {
      std::vector<std::int32_t> now = grid_->SelectedKeys("Id");
      std::erase_if(chosen_, [&](std::int32_t id) { return std::find(now.begin(), now.end(), id) == now.end(); });
      for (std::int32_t id : now) {
        if (std::find(chosen_.begin(), chosen_.end(), id) == chosen_.end()) chosen_.push_back(id);
      }
    });
  }

  std::vector<std::int32_t> Run(bool several) {
    const char* caption = several ? QT_TRANSLATE_NOOP("Machines", "Please select the products to install")
                                  : QT_TRANSLATE_NOOP("Machines", "Merge into which product");
    caption_->setText(captions_.Tr(caption));
    grid_->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // A multi-selection of more than one, kept from an earlier SelectProducts, is cleared before a
    // single pick. A single earlier choice is kept and shows again.
    if (!several && chosen_.size() > 1) grid_->clearSelection();
    // The load comes after the caption and selection mode are set. If it fails, it raises before
    // exec(), so no empty picker shows.
    EnsureLoaded("refProductList", QT_TRANSLATE_NOOP("Machines", "Retrieving product list"));
    grid_->setFocus();
    if (exec() != QDialog::Accepted) return {};
    // The ids are returned in the order they were selected; SelectProduct takes the first as the
    // merge target.
    return chosen_;
  }

 private:
  bool Acceptable() override {
    if (!chosen_.empty()) return true;
    prompts_.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Please select a product or click cancel")));
    return false;
  }

  QLabel* caption_;
  DetailGrid* grid_;
  std::vector<std::int32_t> chosen_;
};

class PartTypeDialog : public PickerDialog {
 public:
  explicit PartTypeDialog(Desk& desk)
      : PickerDialog("frmPartTypeSelection", QT_TRANSLATE_NOOP("Machines", "Part Wizard"), "Addingnewsparepartstothe", desk),
        types_(new QComboBox) {
    layout_->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Machines", "What kind of part do you want to add?")));
    types_->setObjectName("cboType");
    static const char* const kTypes[] = {
        QT_TRANSLATE_NOOP("Machines", "Generic (Plug n' Play)"), QT_TRANSLATE_NOOP("Machines", "Disk Drive"),
        QT_TRANSLATE_NOOP("Machines", "Processor"), QT_TRANSLATE_NOOP("Machines", "Network Adapter"),
        QT_TRANSLATE_NOOP("Machines", "Video Controller")};
    // Each item is added with empty text and filled by a caption callback bound to its index, so a
    // language change rewrites the items in place.
    for (const char* type : kTypes) {
      const int index = types_->count();
      types_->addItem(QString());
      captions_.Add([this, index](const QString& text) { types_->setItemText(index, text); }, type);
    }
    Finish(types_);
  }

  std::optional<ComponentKind> Run() {
    types_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // The combo index is cast straight to ComponentKind, so kTypes must list the kinds in the
    // enum's order.
    return static_cast<ComponentKind>(types_->currentIndex());
  }

 private:
  QComboBox* types_;
};

}  // namespace

// TheDialog builds the dialog on first use for this desk and returns the same one afterwards.
std::optional<std::int32_t> SelectMachine(Desk& desk) { return TheDialog<SelectMachineDialog>(desk).Run(); }

std::vector<std::int32_t> SelectProducts(Desk& desk) { return TheDialog<SelectProductsDialog>(desk).Run(true); }

std::optional<std::int32_t> SelectProduct(Desk& desk) {
  // Run(false) uses single selection, so at most one id comes back; an empty vector means cancel.
  const std::vector<std::int32_t> chosen = TheDialog<SelectProductsDialog>(desk).Run(false);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

std::optional<ComponentKind> SelectPartType(Desk& desk) { return TheDialog<PartTypeDialog>(desk).Run(); }

}  // namespace vex::client
