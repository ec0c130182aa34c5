/*
 * The product window fetches and saves one software product record, with its asset and contract
 * tables as details, through the fetch and update operations below. Three pages (product, assets
 * and contracts) come from builders; the grids read the shared SoftwareTables models, and one
 * asset window and one contract window edit rows of those same models in place. The commands of
 * each page are made once, shown only on their page, and routed to the child windows or to
 * deletions on the tables. The save hooks pass on a typed platform and speak to listeners, and the
 * report prints the product followed by every asset and contract row.
 */
#include "client/inventory/software/software_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/html_report.h"
#include "client/inventory/machines/value_texts.h"
#include "client/inventory/software/software_asset_window.h"
#include "client/inventory/software/software_contract_window.h"
#include "client/inventory/software/software_report.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

namespace {

// Fetch asks GetSoftwareEx for one product id; update sends the change delta through UpdateData.
RecordOperations SoftwareOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetSoftwareEx(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateData(token, delta, code); }};
}

// Builds a cell text function that prints a date column of the grid without its time of day.
CellTextOf DateColumn(const char* field) {
  return [field](const ListTableModel& model, int row) { return DateText(model.Value(row, field)); };
}

// Non-string values, Null included, give an empty text.
std::string TextOf(const data::Value& value) { return value.Holds<std::string>() ? value.AsString() : std::string(); }

}  // namespace

SoftwareWindow::SoftwareWindow(Desk& desk)
    : RecordWindow("frmSoftwareDetails", desk.access, desk.check, "Software", SoftwareOperations()),
      desk_(desk),
      row_(Item()),
      binder_(row_, Prompts(), this),
      pages_(new PagedBody(captions_)) {
  // Requires every desk list that the editors, grids and reports look names up in.
  for (const char* list : {"refPlatforms", "refPublishers", "refServicors", "refVendors", "refSites", "refCurrencies"})
    desk_.lists.List(list).Require();
  // The tables become details of the record here, before the window fetches or saves anything.
  tables_.AttachTo(Item());
  // Before each save, a non-empty platform is handed to AddPickListName for refPlatforms; an empty
  // one is skipped.
  Item().before_save = [this] {
    const std::string platform = TextOf(row_.Get("Platform"));
    if (!platform.empty()) desk_.services.AddPickListName("refPlatforms", platform);
  };
  // After a save, the spkSoftware speaker speaks so that its listeners can react.
  Item().after_save = [this] { desk_.lists.Speaker("spkSoftware").Speak(); };

  // Read at each call, so a child window gets the product id as it stands when an asset or
  // contract is added.
  const auto product = [this] { return ItemId(); };
  // Both child windows are made once, parented to this window, and reused for every row.
  asset_window_ = new SoftwareAssetWindow(desk_, tables_, product, this);
  contract_window_ = new SoftwareContractWindow(desk_, tables_, product, this);
  // When a child window closes, the built grids refilter their rows.
  connect(asset_window_, &InstalledItemWindow::Closed, this, &SoftwareWindow::ChildClosed);
  connect(contract_window_, &InstalledItemWindow::Closed, this, &SoftwareWindow::ChildClosed);

  QAction* add_asset = MakeCommand("actAddAsset", QT_TRANSLATE_NOOP("Software", "Add Asset"),
                                   QT_TRANSLATE_NOOP("Software", "Add a media or licence asset to this product"));
  QAction* view_asset = MakeCommand("actViewAsset", QT_TRANSLATE_NOOP("Software", "View Details"),
                                    QT_TRANSLATE_NOOP("Software", "Show the details of the selected asset"));
  QAction* delete_asset = MakeCommand("actDeleteAsset", QT_TRANSLATE_NOOP("Software", "Delete Asset"),
                                      QT_TRANSLATE_NOOP("Software", "Delete the selected assets"));
  QAction* add_contract = MakeCommand("actAddContract", QT_TRANSLATE_NOOP("Software", "Add Contract"),
                                      QT_TRANSLATE_NOOP("Software", "Add a maintenance contract to this product"));
  QAction* view_contract = MakeCommand("actViewContract", QT_TRANSLATE_NOOP("Software", "View Details"),
                                       QT_TRANSLATE_NOOP("Software", "Show the details of the selected contract"));
  QAction* delete_contract = MakeCommand("actDeleteContract", QT_TRANSLATE_NOOP("Software", "Delete Contract"),
                                         QT_TRANSLATE_NOOP("Software", "Delete the selected contracts"));
  // Kept so that PageChanged can show each group only on its own page.
  asset_commands_ = {add_asset, view_asset, delete_asset};
  contract_commands_ = {add_contract, view_contract, delete_contract};

  pages_->AddPage("pgProduct", QT_TRANSLATE_NOOP("Software", "Product"), [this] { return ProductPage(); });
  pages_->AddPage("pgAssets", QT_TRANSLATE_NOOP("Software", "Media and Licensing"),
                  [this, add_asset, view_asset, delete_asset] {
                    // The grid pointer is set only when this page is built; AssetGrid asks for the
                    // page before it reads the pointer.
                    asset_grid_ = MakeAssetGrid();
                    return DetailPage(asset_grid_, {add_asset, view_asset, delete_asset});
                  });
  pages_->AddPage("pgContracts", QT_TRANSLATE_NOOP("Software", "Maintenance Contracts"),
                  [this, add_contract, view_contract, delete_contract] {
                    contract_grid_ = MakeContractGrid();
                    return DetailPage(contract_grid_, {add_contract, view_contract, delete_contract});
                  });
  setCentralWidget(pages_);

  // Add Asset goes straight to the asset window, which appends a row for the current product.
  connect(add_asset, &QAction::triggered, asset_window_, &SoftwareAssetWindow::NewItem);
  connect(view_asset, &QAction::triggered, this, &SoftwareWindow::ViewAsset);
  connect(delete_asset, &QAction::triggered, this, [this] {
    DeleteSelected(AssetGrid(), QT_TRANSLATE_NOOP("Software", "Are you sure you want to destroy the selected items?"));
  });
  connect(add_contract, &QAction::triggered, contract_window_, &SoftwareContractWindow::NewItem);
  connect(view_contract, &QAction::triggered, this, &SoftwareWindow::ViewContract);
  connect(delete_contract, &QAction::triggered, this, [this] {
    DeleteSelected(ContractGrid(),
                   QT_TRANSLATE_NOOP("Software", "Are you sure you want to destroy the selected contracts?"));
  });
  // The inherited delete action deletes the whole product, and PageChanged shows it only on the
  // product page of a saved product.
  delete_ = DeleteAction();
  connect(delete_, &QAction::triggered, this, &SoftwareWindow::DeleteProduct);
  connect(pages_, &PagedBody::PageChanged, this, &SoftwareWindow::PageChanged);
  pages_->GoTo(kProduct);
  resize(980, 560);
}

SoftwareWindow::~SoftwareWindow() = default;

SoftwareWindow* SoftwareWindow::Open(Desk& desk, std::int32_t id) {
  // Opens through the fetch operation of SoftwareOperations and builds the window only through the
  // given factory.
  return OpenItem<SoftwareWindow>(desk.access, id, SoftwareOperations().fetch,
                                  [&desk] { return new SoftwareWindow(desk); });
}

SoftwareWindow* SoftwareWindow::CreateNew(Desk& desk) {
  return RecordWindow::CreateNew<SoftwareWindow>([&desk] {
    // The unique_ptr frees the window if LoadShape throws, and lets go of it only once the shape
    // is loaded.
    auto window = std::make_unique<SoftwareWindow>(desk);
    window->LoadShape();
    return window.release();
  });
}

void SoftwareWindow::LoadShape() {
  contract::TResultCode code{};
  // Asks for product 0 to learn the fields of the product and its detail tables without any
  // record.
  const BinaryAnswer answer = desk_.access.Service().GetSoftwareEx(desk_.access.Token(), 0, code);
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* products = stream.FindDataset("Software");
  // A refused result code, or an answer without a "Software" dataset, throws ServerError before
  // the tables load anything.
  if (!desk_.check(code) || products == nullptr)
    throw ServerError(Text("Software", "The server refused to describe a software product.").toStdString());
  tables_.LoadShape(stream);
  // The product's own fields are kept in shape_.
  shape_ = products->fields;
}

DetailGrid* SoftwareWindow::MakeAssetGrid() {
  auto* grid = new DetailGrid(
      tables_.Assets(), "Software",
      {{"AssetType", QT_TRANSLATE_NOOP("Software", "Type"), ListText("AssetType", "cxAssetType")},
       {"SerialNumber", QT_TRANSLATE_NOOP("Software", "Serial Number"), {}, false, false, 260},
       {"LocationId", QT_TRANSLATE_NOOP("Software", "Location"),
        LookupCellText("LocationId", desk_.lists.List("refSites"), "Description"), true},
       {"MediaType", QT_TRANSLATE_NOOP("Software", "Media Type"),
        [](const ListTableModel& model, int row) { return MediaTypeText(model.Value(row, "MediaType")); }, true},
       {"BarcodeNumber", QT_TRANSLATE_NOOP("Software", "Barcode"), {}, true},
       {"LicenseType", QT_TRANSLATE_NOOP("Software", "License Type"), ListText("LicenseType", "cxLicenseType"), true},
       {"LicenseCount", QT_TRANSLATE_NOOP("Software", "License Count"), {}, true, true},
       {"VendorId", QT_TRANSLATE_NOOP("Software", "Vendor"),
        LookupCellText("VendorId", desk_.lists.List("refVendors"), "Description"), true},
       {"OrderNumber", QT_TRANSLATE_NOOP("Software", "Order Number"), {}, true},
       {"DateAcquired", QT_TRANSLATE_NOOP("Software", "Date Acquired"), DateColumn("DateAcquired"), true, true},
       {"Cost", QT_TRANSLATE_NOOP("Software", "Payment Amount"), {}, true, true},
       {"Currency", QT_TRANSLATE_NOOP("Software", "Currency"), {}, true},
       {"WarrantyExpires", QT_TRANSLATE_NOOP("Software", "Warranty Expiration"), DateColumn("WarrantyExpires"), true,
        true},
       {"TerminationDate", QT_TRANSLATE_NOOP("Software", "Termination Date"), DateColumn("TerminationDate"), true,
        true}});
  grid->setObjectName("vwAssets");
  grid->SortByColumn(0);
  // Activating a row opens that row's Id, read from the model row the grid reports.
  connect(grid, &DetailGrid::RowActivated, this,
          [this](int row) { asset_window_->Open(tables_.Assets().Value(row, "Id").AsInt32()); });
  return grid;
}

DetailGrid* SoftwareWindow::MakeContractGrid() {
  auto* grid = new DetailGrid(
      tables_.Contracts(), "Software",
      {{"ContractorId", QT_TRANSLATE_NOOP("Software", "Contractor"),
        LookupCellText("ContractorId", desk_.lists.List("refServicors"), "Description")},
       {"LocationId", QT_TRANSLATE_NOOP("Software", "Location"),
        LookupCellText("LocationId", desk_.lists.List("refSites"), "Description"), false, false, 200},
       {"TerminationDate", QT_TRANSLATE_NOOP("Software", "Termination Date"), DateColumn("TerminationDate"), false,
        true, 140},
       {"Reference", QT_TRANSLATE_NOOP("Software", "Contract Reference"), {}, true},
       {"OrderNumber", QT_TRANSLATE_NOOP("Software", "Order Number"), {}, true},
       {"StartDate", QT_TRANSLATE_NOOP("Software", "Start Date"), {}, true, true},
       {"PaymentType", QT_TRANSLATE_NOOP("Software", "Payment Type"), ListText("PaymentType", "cxPaymentType"), true},
       {"Cost", QT_TRANSLATE_NOOP("Software", "Payment Amount"), {}, true, true},
       {"Currency", QT_TRANSLATE_NOOP("Software", "Currency"), {}, true}});
  grid->setObjectName("vwContracts");
  // Contracts list in descending order of the first column, the contractor.
  grid->sortByColumn(0, Qt::DescendingOrder);
  connect(grid, &DetailGrid::RowActivated, this,
          [this](int row) { contract_window_->Open(tables_.Contracts().Value(row, "Id").AsInt32()); });
  return grid;
}

QAction* SoftwareWindow::MakeCommand(const char* name, const char* text, const char* hint) {
  // Parented to the window, so that Command can find it by its object name.
  auto* action = new QAction(this);
  action->setObjectName(name);
  // The caption and hint go to captions_ with the action, which Retranslate then updates.
  captions_.Add(action, text, hint);
  AddCommand(action);
  return action;
}

QAction* SoftwareWindow::Command(const char* name) const { return findChild<QAction*>(name); }

QWidget* SoftwareWindow::ProductPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* title = captions_.Label(QT_TRANSLATE_NOOP("Software", "Product Information"));
  title->setStyleSheet("font-weight: bold; font-size: 11pt; color: #1F3F73;");
  layout->addWidget(title);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const auto row = [this, form](const char* caption, QWidget* editor) {
    form->addRow(captions_.Label(caption), editor);
  };
  row(QT_TRANSLATE_NOOP("Software", "Product"), binder_.Text("Product"));
  row(QT_TRANSLATE_NOOP("Software", "Publisher"),
      OrganizationEditor(binder_, desk_, "PublisherId", contract::TOrganizationFilter::ogtPublisher));
  row(QT_TRANSLATE_NOOP("Software", "Version"), binder_.Text("Version"));
  row(QT_TRANSLATE_NOOP("Software", "Platform"),
      binder_.TextList("Platform", desk_.lists.List("refPlatforms"), "Platform"));
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Software", "Notes")));
  layout->addWidget(binder_.Memo("Notes"), 1);
  // Editing the product or the version updates the window title at once.
  for (const char* field : {"Product", "Version"}) binder_.OnChange(field, [this] { setWindowTitle(Caption()); });
  binder_.Show();
  return page;
}

QWidget* SoftwareWindow::DetailPage(DetailGrid* grid, std::initializer_list<QAction*> commands) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // The commands are copied into a vector because the lambda outlives the initializer_list.
  const std::vector<QAction*> menu_commands(commands);
  connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu_commands](const QPoint& at) {
    QMenu menu(grid);
    for (QAction* command : menu_commands) menu.addAction(command);
    // The grid reports the point in viewport coordinates, so it is mapped from the viewport.
    menu.exec(grid->viewport()->mapToGlobal(at));
  });
  return page;
}

QString SoftwareWindow::Caption() const {
  // With no product row loaded there is nothing to read, so the default caption is used.
  if (Item().Table().RowCount() == 0) return Text("Software", "Software Details");
  // For example, product "Editor" with an empty version gives "Editor" after trimming; if both are
  // empty, the default caption is used.
  const QString caption =
      (QString::fromStdString(TextOf(row_.Get("Product"))) + " " + QString::fromStdString(TextOf(row_.Get("Version"))))
          .trimmed();
  return caption.isEmpty() ? Text("Software", "Software Details") : caption;
}

DetailGrid& SoftwareWindow::AssetGrid() {
  // Requested first, so that the page which sets asset_grid_ exists before the dereference.
  pages_->Page(kAssets);
  return *asset_grid_;
}

DetailGrid& SoftwareWindow::ContractGrid() {
  pages_->Page(kContracts);
  return *contract_grid_;
}

// After the record loads, this fills the product editors, refilters any built grids and sets the
// commands for the current page.
void SoftwareWindow::ShowItem() {
  binder_.Show();
  ChildClosed();
  PageChanged(pages_->Current());
}

void SoftwareWindow::GoTo(Page page) { pages_->GoTo(page); }

void SoftwareWindow::PageChanged(int page) {
  // The toolbar shows the commands of the page alone; it is not drawn while they change.
  setUpdatesEnabled(false);
  // A new product hides the delete action.
  delete_->setVisible(page == kProduct && !Item().IsNew());
  for (QAction* command : asset_commands_) command->setVisible(page == kAssets);
  for (QAction* command : contract_commands_) command->setVisible(page == kContracts);
  setUpdatesEnabled(true);
}

void SoftwareWindow::ViewAsset() {
  const int row = AssetGrid().CurrentModelRow();
  // With no current row, which gives a value below 0, nothing opens.
  if (row >= 0) asset_window_->Open(tables_.Assets().Value(row, "Id").AsInt32());
}

void SoftwareWindow::ViewContract() {
  const int row = ContractGrid().CurrentModelRow();
  if (row >= 0) contract_window_->Open(tables_.Contracts().Value(row, "Id").AsInt32());
}

void SoftwareWindow::DeleteSelected(DetailGrid& grid, const char* question) {
  // Takes the keys of all selected rows, so several can go with one confirmation.
  const std::vector<std::int32_t> ids = grid.SelectedKeys("Id");
  // With nothing selected no question is asked, and a declined question deletes nothing.
  if (ids.empty() || !Prompts().AskConfirm(captions_.Tr(question))) return;
  RunShowingErrors(Prompts(), [&] {
    // Rows are removed from the shared model only; the product's save carries the deletions.
    SoftwareTables::DeleteRows(grid.Rows().Model(), ids);
    return true;
  });
}

void SoftwareWindow::DeleteProduct() {
  // When DeleteItem returns false, the software list is not refreshed.
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP("Software", "Are you sure you want to delete this software product?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Software", "Deleting software product"))))
    return;
  RunShowingErrors(desk_.prompts, [this] {
    // Refreshes the refSoftware list once the product has been deleted.
    desk_.lists.List("refSoftware").Subscriber().Refresh();
    return true;
  });
}

void SoftwareWindow::OpenNewItem() { CreateNew(desk_); }

void SoftwareWindow::ChildClosed() {
  // Grids that are not built yet are null and are skipped.
  for (DetailGrid* grid : {asset_grid_, contract_grid_})
    if (grid != nullptr) grid->Rows().Refilter();
}

bool SoftwareWindow::event(QEvent* event) {
  // An asset or contract being edited stays in front of its product.
  if (event->type() == QEvent::WindowActivate) {
    if (asset_window_->isVisible())
      asset_window_->raise();
    else if (contract_window_->isVisible())
      contract_window_->raise();
  }
  return RecordWindow::event(event);
}

void SoftwareWindow::Retranslate() {
  captions_.Retranslate();
  // Only built grids are retranslated.
  for (DetailGrid* grid : {asset_grid_, contract_grid_})
    if (grid != nullptr) grid->Retranslate();
  RecordWindow::Retranslate();
  // The title is rebuilt last, since Caption can fall back to a translated default.
  setWindowTitle(Caption());
}

QString SoftwareWindow::ItemReport() const {
  const auto text = [this](const char* source) { return captions_.Tr(source); };
  HtmlReport report(text(QT_TRANSLATE_NOOP("Software", "Product Details")));
  report.Line(text(QT_TRANSLATE_NOOP("Software", "Product")), CellText(row_.Get("Product")));
  report.Line(text(QT_TRANSLATE_NOOP("Software", "Publisher")),
              ListedName(desk_, "refPublishers", row_.Get("PublisherId")));
  report.Line(text(QT_TRANSLATE_NOOP("Software", "Version")), CellText(row_.Get("Version")));
  report.Line(text(QT_TRANSLATE_NOOP("Software", "Platform")), CellText(row_.Get("Platform")));
  report.Line(text(QT_TRANSLATE_NOOP("Software", "Notes")), CellText(row_.Get("Notes")));
  // Adds a titled section with one numbered subsection ("1.", "2.", and so on) per model row,
  // reading each row's fields through a FieldReader over that row.
  const auto blocks = [&](const char* title, const ListTableModel& model, auto add_lines) {
    report.Section(text(title));
    for (int r = 0; r < model.rowCount(); ++r) {
      report.Subsection(QString("%1.").arg(r + 1));
      add_lines(
          report, [&model, r](const char* field) { return model.Value(r, field); }, desk_);
    }
  };
  // Assets and contracts print with the same line builders their own windows use.
  blocks(QT_TRANSLATE_NOOP("Software", "Media and Licensing"), tables_.Assets(), AddAssetLines);
  blocks(QT_TRANSLATE_NOOP("Software", "Maintenance Contracts"), tables_.Contracts(), AddContractLines);
  return report.Html();
}

}  // namespace vex::client
