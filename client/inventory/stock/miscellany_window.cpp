/*
 * Builds the record window for a miscellany item. The Miscellany page holds the item's fields and
 * its Total, In Use and Available counts, and the Loans page holds a grid of the loan rows.
 * GetMiscellanyEx reads the item and its loans and writes the loaned count into a shared int,
 * which ShowItem hands to MiscellanyStock; UpdateMiscellanyEx saves them. Each command asks the
 * user through a stock dialog and then runs the MiscellanyStock change inside Change, which shows
 * any error and redraws the counts. After a save or a delete, the "spkMiscellany" speaker is
 * spoken.
 */
#include "client/inventory/stock/miscellany_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/html_report.h"
#include "client/inventory/stock/stock_dialogs.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/lists/model_detail.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

namespace {

QString Count(const data::Value& value) { return QString::number(value.IsNull() ? 0 : value.AsInt32()); }

// A due date without its time of day, which a loan does not have.
QString DueDate(const data::Value& value) {
  return value.IsNull() ? QString() : QLocale().toString(ToQVariant(value).toDate(), QLocale::ShortFormat);
}

// The item with its loans; the server also tells how many are out on loan.
FetchCall MiscellanyFetch(std::shared_ptr<std::int32_t> in_use) {
  // The lambda holds its own reference to the shared int and writes the server's loaned count into
  // it on every fetch. ShowItem later reads that count through loaded_in_use_.
  return [in_use](contract::IVexService& service, const std::string& token, std::int32_t id,
                  contract::TResultCode& code) { return service.GetMiscellanyEx(token, id, *in_use, code); };
}

}  // namespace

MiscellanyWindow::MiscellanyWindow(Desk& desk, std::shared_ptr<std::int32_t> loaded_in_use)
    : RecordWindow("frmMiscellanyDetails", desk.access, desk.check, "Miscellany",
                   {MiscellanyFetch(loaded_in_use),
                    [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                       contract::TResultCode& code) { return service.UpdateMiscellanyEx(token, delta, code); }}),
      desk_(desk),
      loans_detail_(std::make_unique<ModelDetail>(loans_)),
      stock_(Item(), loans_),
      loaded_in_use_(std::move(loaded_in_use)),
      row_(Item()),
      binder_(row_, Prompts(), this),
      pages_(new PagedBody(captions_)) {
  // Ties the loans model to the item through the MiscellanyId field.
  Item().AddDetail(*loans_detail_, "MiscellanyId");
  Item().after_save = [this] {
    *loaded_in_use_ = stock_.InUse();
    desk_.lists.Speaker("spkMiscellany").Speak();
  };
  pages_->AddPage("pgMiscellany", QT_TRANSLATE_NOOP("Stock", "Miscellany"), [this] { return MiscellanyPage(); });
  pages_->AddPage("pgLoans", QT_TRANSLATE_NOOP("Stock", "Loans"), [this] { return LoansPage(); });
  setCentralWidget(pages_);
  // Each command gets an object name (which Command uses to find it again), a translated caption
  // and hint, a place among the row commands, and its slot.
  const auto command = [this](const char* name, const char* text, const char* hint, void (MiscellanyWindow::*run)()) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    captions_.Add(action, text, hint);
    AddRowCommand(action);
    connect(action, &QAction::triggered, this, run);
  };
  command("actRestock", QT_TRANSLATE_NOOP("Stock", "Restock"),
          QT_TRANSLATE_NOOP("Stock", "Add to the total number of miscellany that you have in stock"),
          &MiscellanyWindow::Restock);
  command("actWriteOffStock", QT_TRANSLATE_NOOP("Stock", "Write Off Stock"),
          QT_TRANSLATE_NOOP("Stock", "Write off some of the miscellany that you had available"),
          &MiscellanyWindow::WriteOffStock);
  command("actLoan", QT_TRANSLATE_NOOP("Stock", "Loan"), QT_TRANSLATE_NOOP("Stock", "Record the loan of an item"),
          &MiscellanyWindow::Lend);
  command("actReturn", QT_TRANSLATE_NOOP("Stock", "Return"),
          QT_TRANSLATE_NOOP("Stock", "Record the return of a previously loaned item"), &MiscellanyWindow::Return);
  command("actWriteOff", QT_TRANSLATE_NOOP("Stock", "Write Off"),
          QT_TRANSLATE_NOOP("Stock", "Write off the selected loaned items"), &MiscellanyWindow::WriteOffLoans);
  connect(DeleteAction(), &QAction::triggered, this, &MiscellanyWindow::DeleteMiscellany);
  connect(pages_, &PagedBody::PageChanged, this, &MiscellanyWindow::PageChanged);
  // ShowCounts does nothing until this page's builder has made the count labels.
  pages_->GoTo(kMiscellany);
  resize(820, 560);  // within the main window; each toolbar row shows all its commands, in French too
}

MiscellanyWindow::~MiscellanyWindow() = default;

MiscellanyWindow* MiscellanyWindow::Open(Desk& desk, std::int32_t id) {
  // The same shared int goes both to the fetch passed to OpenItem and to the window it builds, so
  // the fetched count reaches that window.
  const auto in_use = std::make_shared<std::int32_t>(0);
  return OpenItem<MiscellanyWindow>(desk.access, id, MiscellanyFetch(in_use),
                                    [&desk, in_use] { return new MiscellanyWindow(desk, in_use); });
}

MiscellanyWindow* MiscellanyWindow::CreateNew(Desk& desk) {
  return RecordWindow::CreateNew<MiscellanyWindow>([&desk] {
    // A new item has no row to take its fields from, so LoadShape asks the server for them. If it
    // throws, the unique_ptr frees the half-built window.
    auto window = std::make_unique<MiscellanyWindow>(desk);
    window->LoadShape();
    return window.release();
  });
}

// The fields of the item and of its loans, from the answer for no item.
void MiscellanyWindow::LoadShape() {
  contract::TResultCode code{};
  std::int32_t in_use = 0;
  // Id 0 asks for no item; only the field lists in the answer are used, and the in-use count it
  // writes is thrown away.
  const BinaryAnswer answer = desk_.access.Service().GetMiscellanyEx(desk_.access.Token(), 0, in_use, code);
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* item = stream.FindDataset("Miscellany");
  // Either a refused code or an answer without a "Miscellany" dataset throws, so no window gets an
  // empty shape.
  if (!desk_.check(code) || item == nullptr)
    throw ServerError(Text("Stock", "The server refused to describe a miscellany item.").toStdString());
  shape_ = item->fields;
  loans_.Table().LoadFrom(stream);
  // Loads an empty dataset with the loans table's fields, which leaves the loans model with
  // columns but no rows.
  loans_.Load(data::Dataset{loans_.Table().Name(), loans_.Table().GetFields(), {}});
}

DetailGrid& MiscellanyWindow::Loans() {
  // loans_grid_ is set only by LoansPage, so the Loans page is asked for before the pointer is
  // used.
  pages_->Page(kLoans);
  return *loans_grid_;
}

QAction* MiscellanyWindow::Command(const char* name) const { return findChild<QAction*>(name); }

QString MiscellanyWindow::Caption() const {
  // With no row read yet, or a blank description, the caption falls back to the translated
  // "Miscellany Details".
  const QString description = Item().Table().RowCount() > 0 ? CellText(Item().Get("Description")).trimmed() : QString();
  return description.isEmpty() ? captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Miscellany Details")) : description;
}

QWidget* MiscellanyWindow::MiscellanyPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const auto row = [&](const char* caption, QWidget* editor) { form->addRow(captions_.Label(caption), editor); };
  row(QT_TRANSLATE_NOOP("Stock", "Description"), binder_.Text("Description"));
  row(QT_TRANSLATE_NOOP("Stock", "Location"),
      OrganizationEditor(binder_, desk_, "SiteId", contract::TOrganizationFilter::ogtSite));
  total_ = new QLabel;
  total_->setObjectName("lblTotal");
  in_use_ = new QLabel;
  in_use_->setObjectName("lblInUse");
  available_ = new QLabel;
  available_->setObjectName("lblAvailable");
  row(QT_TRANSLATE_NOOP("Stock", "Total"), total_);
  row(QT_TRANSLATE_NOOP("Stock", "Minimum"), binder_.Integer("Threshhold"));
  row(QT_TRANSLATE_NOOP("Stock", "In Use"), in_use_);
  row(QT_TRANSLATE_NOOP("Stock", "Available"), available_);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Stock", "Notes")));
  layout->addWidget(binder_.Memo("Notes"), 1);
  // Keeps the window title in step with the description as it is edited.
  binder_.OnChange("Description", [this] { setWindowTitle(Caption()); });
  binder_.Show();
  ShowCounts();
  return page;
}

QWidget* MiscellanyWindow::LoansPage() {
  // The count and due-date columns use display functions, so a Null count shows as 0 and dates
  // show without a time.
  loans_grid_ = new DetailGrid(
      loans_, "Stock",
      {{"LoanedTo", QT_TRANSLATE_NOOP("Stock", "Loaned To")},
       {"UsageCount", QT_TRANSLATE_NOOP("Stock", "Using"),
        [](const ListTableModel& model, int r) { return Count(model.Value(r, "UsageCount")); }, false, true, 90},
       {"DateDue", QT_TRANSLATE_NOOP("Stock", "Date Due"),
        [](const ListTableModel& model, int r) { return DueDate(model.Value(r, "DateDue")); }, false, true, 140}});
  loans_grid_->setObjectName("grdLoans");
  loans_grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(loans_grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    // The menu reuses the toolbar's QAction objects, found by their object names, so both share
    // their enabled state and slots.
    for (const char* name : {"actLoan", "actReturn", "actWriteOff"}) menu.addAction(Command(name));
    menu.exec(loans_grid_->viewport()->mapToGlobal(at));
  });
  return loans_grid_;
}

void MiscellanyWindow::ShowItem() {
  // A new item whose Total is still Null gets zero counts and the current user as owner. The Null
  // check stops a later ShowItem from overwriting values that are already set.
  if (Item().IsNew() && Item().Get("Total").IsNull()) {
    Item().Set("Total", 0);
    Item().Set("Threshhold", 0);
    Item().Set("OwnerId", desk_.access.CurrentUser().Id);
  }
  // The stock's in-use count is reset from the shared int each time the item is shown.
  stock_.SetInUse(*loaded_in_use_);
  binder_.Show();
  ShowCounts();
  PageChanged(pages_->Current());
}

void MiscellanyWindow::ShowCounts() {
  // The labels exist only once the Miscellany page has been built.
  if (in_use_ == nullptr) return;
  total_->setText(QString::number(stock_.Total()));
  in_use_->setText(QString::number(stock_.InUse()));
  // Available is Total minus InUse, computed in 64 bits; for example, a total of 10 with 3 loaned
  // shows 7.
  available_->setText(QString::number(stock_.Available()));
  // Refilters the loan rows so the grid shows loans that were added or removed.
  if (loans_grid_ != nullptr) loans_grid_->Rows().Refilter();
}

// Delete is hidden for unsaved items and while the Loans page is showing.
void MiscellanyWindow::PageChanged(int page) { DeleteAction()->setVisible(!Item().IsNew() && page != kLoans); }

void MiscellanyWindow::Change(const std::function<void()>& change) {
  // The lambda returns true, so completion counts as success. The counts are redrawn whether the
  // change finished or raised.
  RunShowingErrors(Prompts(), [&] {
    change();
    return true;
  });
  ShowCounts();
}

void MiscellanyWindow::Restock() {
  // AskRestock gives no value when cancelled, and then nothing changes.
  if (const auto units = AskRestock(desk_, stock_.Total(), stock_.InUse())) Change([&] { stock_.Restock(*units); });
}

void MiscellanyWindow::WriteOffStock() {
  if (const auto units = AskWriteOff(desk_, stock_.Available())) Change([&] { stock_.WriteOffStock(*units); });
}

void MiscellanyWindow::Lend() {
  if (const auto loan = AskLoan(desk_, stock_.Total(), stock_.InUse())) Change([&] { stock_.Lend(*loan); });
}

std::vector<int> MiscellanyWindow::ChosenLoans(const char* choose) {
  DetailGrid& loans = Loans();
  std::vector<int> rows = loans.SelectedModelRows();
  // With nothing selected and exactly one visible loan, that loan is chosen and selected so the
  // user can see which one is acted on. The grid's view row is mapped to its model row first.
  if (rows.empty() && loans.Rows().rowCount() == 1) {
    rows.push_back(loans.Rows().ModelRow(0));
    loans.SelectModelRow(rows.front());
  }
  // The message tells apart a grid with no loans from one where the user has simply not chosen a
  // row.
  if (rows.empty())
    Prompts().ShowMessage(captions_.Tr(
        loans.Rows().rowCount() == 0 ? QT_TRANSLATE_NOOP("Stock", "None of this item is on loan.") : choose));
  return rows;
}

void MiscellanyWindow::Return() {
  const std::vector<int> rows =
      ChosenLoans(QT_TRANSLATE_NOOP("Stock", "Please select the loan that is being returned."));
  if (rows.empty()) return;
  // Only the first chosen row is returned, even when several are selected.
  const int row = rows.front();
  loans_.SetCurrentRow(row);
  const QString borrower = CellText(loans_.Value(row, "LoanedTo"));
  // The dialog gets that loan's units and borrower. If it is cancelled, nothing changes.
  if (const auto units = AskReturn(desk_, stock_.LoanUnits(row), borrower)) Change([&] { stock_.Return(row, *units); });
}

void MiscellanyWindow::WriteOffLoans() {
  const std::vector<int> rows = ChosenLoans(QT_TRANSLATE_NOOP("Stock", "Please select the loans to write off."));
  if (rows.empty()) return;
  if (!Prompts().AskConfirm(
          captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Are you sure you want to write off the selected loan items?"))))
    return;
  // rows is passed by value, so WriteOffLoans sorts its own copy and leaves this vector untouched.
  Change([&] { stock_.WriteOffLoans(rows); });
}

void MiscellanyWindow::DeleteMiscellany() {
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Are you sure you want to delete this Miscellany?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Deleting miscellany"))))
    return;
  // The speaker runs only after DeleteItem reports success; any error it raises is shown through
  // the desk's prompts.
  RunShowingErrors(desk_.prompts, [this] {
    desk_.lists.Speaker("spkMiscellany").Speak();
    return true;
  });
}

void MiscellanyWindow::Retranslate() {
  // The window's own captions are retranslated before the base class, and the grid after it, but
  // only once the grid has been built.
  captions_.Retranslate();
  RecordWindow::Retranslate();
  if (loans_grid_ != nullptr) loans_grid_->Retranslate();
}

QString MiscellanyWindow::ItemReport() const {
  const auto text = [this](const char* source) { return captions_.Tr(source); };
  HtmlReport report(text(QT_TRANSLATE_NOOP("Stock", "Miscellany Details")));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Description")), CellText(Item().Get("Description")));
  // The site id becomes its description through the "refSites" list.
  const std::string site = DeskLookups(desk_.lists).ListedText("refSites", Item().Get("SiteId"), "Description");
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Location")), QString::fromStdString(site));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Total")), QString::number(stock_.Total()));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Minimum")), Count(Item().Get("Threshhold")));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "In Use")), QString::number(stock_.InUse()));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Available")), QString::number(stock_.Available()));
  report.Line(text(QT_TRANSLATE_NOOP("Stock", "Notes")), CellText(Item().Get("Notes")));
  report.Section(text(QT_TRANSLATE_NOOP("Stock", "Loaned Miscellany")));
  std::vector<QStringList> loans;
  // The loan rows are listed in model order, with Null counts shown as 0 and due dates without a
  // time.
  for (int r = 0; r < loans_.rowCount(); ++r) {
    loans.push_back({CellText(loans_.Value(r, "LoanedTo")), Count(loans_.Value(r, "UsageCount")),
                     DueDate(loans_.Value(r, "DateDue"))});
  }
  report.Table({text(QT_TRANSLATE_NOOP("Stock", "Loaned To")), text(QT_TRANSLATE_NOOP("Stock", "Using")),
                text(QT_TRANSLATE_NOOP("Stock", "Date Due"))},
               loans);
  return report.Html();
}

}  // namespace vex::client
