#include "client/inventory/machines/pickers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "client/inventory/machines/detail_grid.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {

namespace {

// A picker's frame: its texts, OK, Cancel and Help, and the check OK runs before closing.
class Picker : public QDialog {
 public:
  Picker(const char* name, const char* caption, const char* help_topic, Desk& desk)
      : desk_(desk), prompts_(this, nullptr), buttons_(new QDialogButtonBox), layout_(new QVBoxLayout(this)) {
    setObjectName(name);
    captions_.Add([this](const QString& text) { setWindowTitle(text); }, caption);
    QPushButton* ok = buttons_->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("btnOK");
    ok->setDefault(true);  // Enter anywhere presses OK
    buttons_->addButton(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    QPushButton* help = buttons_->addButton(QDialogButtonBox::Help);
    help->setObjectName("btnHelp");
    captions_.Add([ok](const QString& text) { ok->setText(text); }, QT_TRANSLATE_NOOP("Machines", "OK"));
    captions_.Add([this](const QString& text) { buttons_->button(QDialogButtonBox::Cancel)->setText(text); },
                  QT_TRANSLATE_NOOP("Machines", "Cancel"));
    captions_.Add([help](const QString& text) { help->setText(text); }, QT_TRANSLATE_NOOP("Machines", "Help"));
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
      if (Acceptable()) accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons_, &QDialogButtonBox::helpRequested, this,
            [this, help_topic] { ShowHelpTopic(desk_.access, help_topic); });
  }

 protected:
  virtual bool Acceptable() { return true; }
  void Finish(QWidget* chooser) {
    layout_->addWidget(chooser);
    layout_->addWidget(buttons_);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) captions_.Retranslate();
    QDialog::changeEvent(event);
  }
  // Loads the desk's list unless loaded, under the status text.
  void EnsureLoaded(const char* list, const char* status) {
    RunShowingErrors(desk_.prompts, [&] {
      desk_.prompts.SetStatus(captions_.Tr(status));
      desk_.lists.List(list).Subscriber().EnsureLoaded();
      desk_.prompts.SetStatus({});
      return true;
    });
    desk_.prompts.SetStatus({});
  }

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_{"Machines"};
  QDialogButtonBox* buttons_;
  QVBoxLayout* layout_;
};

class SelectMachineDialog : public Picker {
 public:
  explicit SelectMachineDialog(Desk& desk)
      : Picker("frmSelectMachine", QT_TRANSLATE_NOOP("Machines", "Select Machine"), "InstallingSpareParts", desk),
        machines_(new QComboBox) {
    layout_->addWidget(
        captions_.Label(QT_TRANSLATE_NOOP("Machines", "Please select a machine to install the part into")));
    machines_->setObjectName("cboMachine");
    machines_->setEditable(true);
    machines_->setInsertPolicy(QComboBox::NoInsert);
    machines_->setMinimumWidth(360);
    ListTableModel& model = desk.lists.List("refMachineList").Model();
    auto* view = new QTableView;  // the machine name and its tag side by side
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->hide();
    machines_->setView(view);
    machines_->setModel(&model);
    Finish(machines_);
  }

  std::optional<std::int32_t> Run() {
    EnsureLoaded("refMachineList", QT_TRANSLATE_NOOP("Machines", "Getting machine list"));
    ListTableModel& model = desk_.lists.List("refMachineList").Model();
    machines_->setModelColumn(std::max(0, model.FieldColumn("MachineName")));
    if (auto* view = static_cast<QTableView*>(machines_->view()); model.FieldColumn("Id") >= 0)
      view->setColumnHidden(model.FieldColumn("Id"), true);
    machines_->setFocus();
    machines_->lineEdit()->setCursorPosition(0);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return model.Value(Chosen(), "Id").AsInt32();
  }

 private:
  int Chosen() const {
    const int index = machines_->findText(machines_->currentText(), Qt::MatchFixedString);
    return index >= 0 ? index : -1;
  }
  bool Acceptable() override {
    if (Chosen() >= 0) return true;
    prompts_.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Please select a machine or click cancel")));
    return false;
  }

  QComboBox* machines_;
};

class SelectProductsDialog : public Picker {
 public:
  explicit SelectProductsDialog(Desk& desk)
      : Picker("frmSelectProducts", QT_TRANSLATE_NOOP("Machines", "Select Products"), "Machinedetailssoftware", desk),
        caption_(new QLabel),
        grid_(new DetailGrid(desk.lists.List("refProductList").Model(), "Machines",
                             {{"Id", "Id", {}, true},
                              {"Product", QT_TRANSLATE_NOOP("Machines", "Product")},
                              {"Version", QT_TRANSLATE_NOOP("Machines", "Version"), {}, false, false, 120}})) {
    caption_->setObjectName("dxSelectCaption");
    grid_->setObjectName("grdProductList");
    grid_->SortByColumn(1);
    layout_->addWidget(caption_);
    Finish(grid_);
    resize(520, 420);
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
    if (!several && chosen_.size() > 1) grid_->clearSelection();
    EnsureLoaded("refProductList", QT_TRANSLATE_NOOP("Machines", "Retrieving product list"));
    grid_->setFocus();
    if (exec() != QDialog::Accepted) return {};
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

class PartTypeDialog : public Picker {
 public:
  explicit PartTypeDialog(Desk& desk)
      : Picker("frmPartTypeSelection", QT_TRANSLATE_NOOP("Machines", "Part Wizard"), "Addingnewsparepartstothe", desk),
        types_(new QComboBox) {
    layout_->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Machines", "What kind of part do you want to add?")));
    types_->setObjectName("cboType");
    static const char* const kTypes[] = {
        QT_TRANSLATE_NOOP("Machines", "Generic (Plug n' Play)"), QT_TRANSLATE_NOOP("Machines", "Disk Drive"),
        QT_TRANSLATE_NOOP("Machines", "Processor"), QT_TRANSLATE_NOOP("Machines", "Network Adapter"),
        QT_TRANSLATE_NOOP("Machines", "Video Controller")};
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
    return static_cast<ComponentKind>(types_->currentIndex());
  }

 private:
  QComboBox* types_;
};

// The desk's one dialog of the kind, kept while the desk lives (its lists are what the dialog
// shows) and freed with it, or as the application ends.
template <class Dialog>
Dialog& TheDialog(Desk& desk) {
  static QPointer<Dialog> dialog;
  if (dialog == nullptr) {
    dialog = new Dialog(desk);
    QObject::connect(&desk.lists.Lists().front()->Model(), &QObject::destroyed, dialog, [] { delete dialog.data(); });
    static const bool freed_at_end = (qAddPostRoutine([] { delete dialog.data(); }), true);
    (void)freed_at_end;
  }
  return *dialog;
}

}  // namespace

std::optional<std::int32_t> SelectMachine(Desk& desk) { return TheDialog<SelectMachineDialog>(desk).Run(); }

std::vector<std::int32_t> SelectProducts(Desk& desk) { return TheDialog<SelectProductsDialog>(desk).Run(true); }

std::optional<std::int32_t> SelectProduct(Desk& desk) {
  const std::vector<std::int32_t> chosen = TheDialog<SelectProductsDialog>(desk).Run(false);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

std::optional<ComponentKind> SelectPartType(Desk& desk) { return TheDialog<PartTypeDialog>(desk).Run(); }

}  // namespace vex::client
