/*
 * Builds a tabbed page of five DetailGrids over the machine window's tables, one per Level, each
 * filtered to the rows of the machine that machine_() names. Toolbar and menu commands read the
 * selection of the current tab's grid as device ids ("Id" on the All level, "PNPDeviceId" on typed
 * levels). They change MachineTables inside Run, call hooks_.changed and then Refilter. Opening
 * and creating components are handed to hooks_.open and hooks_.create. Captions_ and each grid
 * keep their texts, so a language change sets tab titles, commands and headers again.
 */
#include "client/inventory/machines/components_page.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "client/inventory/machines/alert_level_menu.h"
#include "client/inventory/machines/pickers.h"
#include "client/inventory/machines/value_texts.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/text.h"

namespace vex::client {

namespace {

// Indexed by Level, so the order must follow the enum; these become the grids' object names.
constexpr const char* kLevelNames[] = {"vwPNPDevices", "vwDisks", "vwProcessors", "vwVideo", "vwNetwork"};
// QT_TRANSLATE_NOOP only marks the texts for extraction; captions_ translates them when it sets
// the tab titles.
constexpr const char* kLevelCaptions[] = {QT_TRANSLATE_NOOP("Machines", "All"), QT_TRANSLATE_NOOP("Machines", "Disks"),
                                          QT_TRANSLATE_NOOP("Machines", "Processors"),
                                          QT_TRANSLATE_NOOP("Machines", "Video Cards"),
                                          QT_TRANSLATE_NOOP("Machines", "Network Adapters")};

}  // namespace

ComponentsPage::ComponentsPage(Desk& desk, Prompts& prompts, MachineTables& tables,
                               std::function<std::int32_t()> machine, Hooks hooks, QWidget* parent)
    : QWidget(parent),
      desk_(desk),
      prompts_(prompts),
      tables_(tables),
      machine_(std::move(machine)),
      hooks_(std::move(hooks)),
      levels_(new QTabWidget) {
  setObjectName("pgComponents");
  auto* toolbar = new QToolBar;
  toolbar->setObjectName("barGrpComponents");
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each action is a child of the page, and its text and hint are kept in captions_ so that
  // Retranslate can set them again.
  const auto command = [&](const char* name, const char* text, const char* hint) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    captions_.Add(action, text, hint);
    return action;
  };
  open_ = command("actOpenComponent", QT_TRANSLATE_NOOP("Machines", "Open"),
                  QT_TRANSLATE_NOOP("Machines", "Open the selected component"));
  new_ = command("actNewComponent", QT_TRANSLATE_NOOP("Machines", "New"),
                 QT_TRANSLATE_NOOP("Machines", "Add a new component to this machine"));
  move_ = command("actMoveComponent", QT_TRANSLATE_NOOP("Machines", "Move"),
                  QT_TRANSLATE_NOOP("Machines", "Move the selected components to another machine"));
  uninstall_ = command("actUninstallComponent", QT_TRANSLATE_NOOP("Machines", "Uninstall"),
                       QT_TRANSLATE_NOOP("Machines", "Uninstall the selected components (they become spare parts)"));
  delete_ = command("actDeleteComponent", QT_TRANSLATE_NOOP("Machines", "Delete"),
                    QT_TRANSLATE_NOOP("Machines", "Delete the selected components from your inventory"));
  // Open stays off the toolbar; it is reached from the context menu, and a double-click opens
  // through RowActivated.
  for (QAction* action : {new_, move_, uninstall_, delete_}) toolbar->addAction(action);
  // The submenu and its two actions are kept so that ShowMenu can set their check marks each time
  // it opens.
  const AlertLevelMenu levels = MakeAlertLevelMenu(this, captions_);
  alert_level_ = levels.menu;
  same_as_machine_ = levels.same_as_machine;
  ignore_ = levels.ignore;

  // The tab index equals the Level value, which CurrentLevel relies on; level is captured by
  // value, so each caption setter keeps its own tab.
  for (int level = kAll; level <= kNetwork; ++level) {
    grids_[level] = MakeGrid(static_cast<Level>(level));
    levels_->addTab(grids_[level], QString());
    captions_.Add([this, level](const QString& text) { levels_->setTabText(level, text); }, kLevelCaptions[level]);
  }
  levels_->setObjectName("grdPNPDevices");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(levels_);

  // The selection belongs to each grid, so switching tabs must decide again which commands are
  // visible.
  connect(levels_, &QTabWidget::currentChanged, this, &ComponentsPage::UpdateCommands);
  // Only the first selected row is opened; with nothing selected Open does nothing.
  connect(open_, &QAction::triggered, this, [this] {
    const Level level = CurrentLevel();
    const std::vector<int> rows = grids_[level]->SelectedModelRows();
    if (!rows.empty()) OpenRow(level, rows.front());
  });
  connect(new_, &QAction::triggered, this, &ComponentsPage::NewComponent);
  connect(move_, &QAction::triggered, this, &ComponentsPage::MoveSelected);
  connect(uninstall_, &QAction::triggered, this, &ComponentsPage::UninstallSelected);
  connect(delete_, &QAction::triggered, this, &ComponentsPage::DeleteSelected);
  // The values are the "AlertLevel" codes: 0 is same as machine, 2 is ignore.
  connect(same_as_machine_, &QAction::triggered, this, [this] { SetSelectedAlertLevel(0); });
  connect(ignore_, &QAction::triggered, this, [this] { SetSelectedAlertLevel(2); });
  // Applies the machine filter before the page is shown, and hides the selection commands while
  // nothing is selected.
  Refilter();
  UpdateCommands();
}

DetailGrid* ComponentsPage::MakeGrid(Level level) {
  MachineTables& tables = tables_;
  // A typed row shows its device's description and make.
  const auto device_text = [&tables](const char* field) {
    // Follows the row's "PNPDeviceId" to its row in Devices; a null id or a device that DeviceRow
    // does not find (-1) gives an empty cell.
    return [&tables, field](const ListTableModel& model, int row) {
      const data::Value& device = model.Value(row, "PNPDeviceId");
      const int device_row = device.IsNull() ? -1 : tables.DeviceRow(device.AsInt32());
      return device_row < 0 ? QString() : CellText(tables.Devices().Value(device_row, field), field);
    };
  };
  // Appended after each typed level's own columns; the All level has its own "MachineId" column
  // instead.
  const std::vector<DetailColumn> typed_common = {
      {"PNPDeviceId", QT_TRANSLATE_NOOP("Machines", "PNP Device"), {}, true},
      {"MachineId", QT_TRANSLATE_NOOP("Machines", "Pending"), {}, true}};
  std::vector<DetailColumn> columns;
  ListTableModel* model = nullptr;
  switch (level) {
    case kAll:
      model = &tables.Devices();
      columns = {
          {"Description", QT_TRANSLATE_NOOP("Machines", "Description")},
          {"Make", QT_TRANSLATE_NOOP("Machines", "Make"), {}, false, false, 180},
          {"Tag", QT_TRANSLATE_NOOP("Machines", "Tag"), {}, true},
          {"InstallDate", QT_TRANSLATE_NOOP("Machines", "Install Date"), {}, true},
          {"DeviceType", QT_TRANSLATE_NOOP("Machines", "Device Type"), ListText("DeviceType", "cxDeviceType"), true},
          {"ConfigManagerUserConfig", QT_TRANSLATE_NOOP("Machines", "User Configured"), {}, true},
          {"ConfigManagerErrorCode", QT_TRANSLATE_NOOP("Machines", "Error Status"),
           ListText("ConfigManagerErrorCode", "cxConfigManagerError"), true},
          {"AlertStatus", QT_TRANSLATE_NOOP("Machines", "Alert Status"), ListText("AlertStatus", "cxAlertStatus"),
           true},
          {"AlertLevel", QT_TRANSLATE_NOOP("Machines", "Alert Level"), ListText("AlertLevel", "cxComponentAlertLevel"),
           true},
          {"Model", QT_TRANSLATE_NOOP("Machines", "Model"), {}, true},
          {"ModelNumber", QT_TRANSLATE_NOOP("Machines", "Model Number"), {}, true},
          {"SerialNumber", QT_TRANSLATE_NOOP("Machines", "Serial Number"), {}, true},
          {"BarcodeNumber", QT_TRANSLATE_NOOP("Machines", "Barcode"), {}, true},
          {"VendorId", QT_TRANSLATE_NOOP("Machines", "Vendor"),
           LookupCellText("VendorId", desk_.lists.List("refVendors"), "Description"), true},
          {"OrderNumber", QT_TRANSLATE_NOOP("Machines", "Order Number"), {}, true},
          {"DateAcquired", QT_TRANSLATE_NOOP("Machines", "Date Acquired"), {}, true},
          {"Cost", QT_TRANSLATE_NOOP("Machines", "Payment Amount"), {}, true},
          {"Currency", QT_TRANSLATE_NOOP("Machines", "Currency"), {}, true},
          {"ExchangeRate", QT_TRANSLATE_NOOP("Machines", "Exchange Rate"), {}, true},
          {"PaymentType", QT_TRANSLATE_NOOP("Machines", "Payment Type"), ListText("PaymentType", "cxPaymentType"),
           true},
          {"TerminationDate", QT_TRANSLATE_NOOP("Machines", "Termination Date"), {}, true},
          {"SalvageValue", QT_TRANSLATE_NOOP("Machines", "Salvage Value"), {}, true},
          {"DepreciationMethod", QT_TRANSLATE_NOOP("Machines", "Depreciation Method"), {}, true},
          {"DepreciationRate", QT_TRANSLATE_NOOP("Machines", "Depreciation Rate"), {}, true},
          {"WarrantyExpires", QT_TRANSLATE_NOOP("Machines", "Warranty Expires"), {}, true},
          {"WarrantyDetails", QT_TRANSLATE_NOOP("Machines", "Warranty Details"), {}, true},
          {"Id", "Id", {}, true},
          {"MachineId", QT_TRANSLATE_NOOP("Machines", "Machine"), {}, true}};
      break;
    case kDisks:
      model = &tables.Typed(ComponentKind::kDisk);
      // The first column of a typed level holds the device id but shows the device's description,
      // so it sorts by that text rather than by the id.
      columns = {{"PNPDeviceId", QT_TRANSLATE_NOOP("Machines", "Description"), device_text("Description")},
                 {"InterfaceType", QT_TRANSLATE_NOOP("Machines", "Type"), {}, false, false, 120},
                 {"DiskSize", QT_TRANSLATE_NOOP("Machines", "Size"), UnitsText("DiskSize", UnitKind::kDiskSize), false,
                  true, 110},
                 {"CompressionMethod", QT_TRANSLATE_NOOP("Machines", "Compression Method"), {}, true},
                 {"Partitions", QT_TRANSLATE_NOOP("Machines", "Partitions"), {}, true}};
      break;
    case kProcessors:
      model = &tables.Typed(ComponentKind::kProcessor);
      columns = {{"PNPDeviceId", QT_TRANSLATE_NOOP("Machines", "Description"), device_text("Description")},
                 {"Id", QT_TRANSLATE_NOOP("Machines", "Make"), device_text("Make"), false, false, 150},
                 {"ProcessorType", QT_TRANSLATE_NOOP("Machines", "Role"), ListText("ProcessorType", "cxProcessorType"),
                  false, false, 130},
                 {"MaxClockSpeed", QT_TRANSLATE_NOOP("Machines", "Clock Speed"),
                  UnitsText("MaxClockSpeed", UnitKind::kClockSpeed), false, true, 100},
                 {"AddressWidth", QT_TRANSLATE_NOOP("Machines", "Address Width"), {}, true},
                 {"Architecture", QT_TRANSLATE_NOOP("Machines", "Architecture"),
                  ListText("Architecture", "cxArchitecture"), true},
                 {"ExtClock", QT_TRANSLATE_NOOP("Machines", "External Clock Speed"),
                  UnitsText("ExtClock", UnitKind::kClockSpeed), true, true},
                 {"L2CacheSize", QT_TRANSLATE_NOOP("Machines", "L2 Cache Size"), {}, true},
                 {"Revision", QT_TRANSLATE_NOOP("Machines", "Revision"), {}, true}};
      break;
    case kVideo:
      model = &tables.Typed(ComponentKind::kVideoController);
      columns = {
          {"PNPDeviceId", QT_TRANSLATE_NOOP("Machines", "Description"), device_text("Description")},
          {"AdapterRAM", QT_TRANSLATE_NOOP("Machines", "Video Memory"), UnitsText("AdapterRAM", UnitKind::kMemory),
           false, true, 110},
          {"CurrentHorizontalResolution", QT_TRANSLATE_NOOP("Machines", "Horizontal Res."), {}, false, false, 110},
          {"CurrentVerticalResolution", QT_TRANSLATE_NOOP("Machines", "Vertical Res."), {}, false, false, 110},
          {"CurrentBitsPerPixel", QT_TRANSLATE_NOOP("Machines", "Color Depth (Bits)"), {}, true},
          {"CurrentRefreshRate", QT_TRANSLATE_NOOP("Machines", "Refresh Rate"), {}, true}};
      break;
    case kNetwork:
      model = &tables.Typed(ComponentKind::kNetworkAdapter);
      columns = {{"PNPDeviceId", QT_TRANSLATE_NOOP("Machines", "Description"), device_text("Description")},
                 {"AdapterType", QT_TRANSLATE_NOOP("Machines", "Adapter Type"), {}, false, false, 150},
                 {"MACAddress", QT_TRANSLATE_NOOP("Machines", "MAC Address"), {}, false, false, 150},
                 {"NetConnectionID", QT_TRANSLATE_NOOP("Machines", "Connection"), {}, true}};
      break;
  }
  // Only the four typed levels get the two common columns.
  if (level != kAll) columns.insert(columns.end(), typed_common.begin(), typed_common.end());
  auto* grid = new DetailGrid(*model, "Machines", std::move(columns));
  grid->setObjectName(kLevelNames[level]);
  // Sorts by the first column, which on typed levels is the description text.
  grid->SortByColumn(0);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this, &ComponentsPage::ShowMenu);
  connect(grid, &DetailGrid::SelectionChanged, this, &ComponentsPage::UpdateCommands);
  // The grid emits a row of the underlying model, so OpenRow can read that model directly.
  connect(grid, &DetailGrid::RowActivated, this, [this, level](int row) { OpenRow(level, row); });
  return grid;
}

// kAll maps to the generic kind; NewComponent uses the typed mapping to create without asking.
ComponentKind ComponentsPage::KindOf(Level level) const {
  switch (level) {
    case kDisks:
      return ComponentKind::kDisk;
    case kProcessors:
      return ComponentKind::kProcessor;
    case kVideo:
      return ComponentKind::kVideoController;
    case kNetwork:
      return ComponentKind::kNetworkAdapter;
    case kAll:
      break;
  }
  return ComponentKind::kGeneric;
}

// The cast holds because the five tabs are added in Level order and none is ever removed.
ComponentsPage::Level ComponentsPage::CurrentLevel() const { return static_cast<Level>(levels_->currentIndex()); }

void ComponentsPage::ShowLevel(Level level) { levels_->setCurrentIndex(level); }

// Finds a command by object name, such as "actDeleteComponent"; null for a name that no action
// has.
QAction* ComponentsPage::Command(const char* name) const { return findChild<QAction*>(name); }

// Each level has its own table, so each filter captures its own model; machine_() is read on every
// filtering pass, so the id current at that moment decides which rows stay.
void ComponentsPage::Refilter() {
  MachineTables& tables = tables_;
  for (int level = kAll; level <= kNetwork; ++level) {
    const ListTableModel* model = &grids_[level]->Rows().Model();
    grids_[level]->Rows().SetRowFilter(
        [this, model](int row) { return MachineTables::OnMachine(*model, row, machine_()); });
  }
  (void)tables;
  UpdateCommands();
}

// Switches to All first so the selection is visible; SelectModelRow does nothing for a row that
// the filter hides, and a device DeviceRow does not find selects nothing.
void ComponentsPage::SelectDevice(std::int32_t device) {
  ShowLevel(kAll);
  if (const int row = tables_.DeviceRow(device); row >= 0) grids_[kAll]->SelectModelRow(row);
}

// Runs inside Run, so the ServerError from OpenDevice is shown instead of escaping the slot. On
// All a null "DeviceType" becomes an empty string, which matches no kind and raises that error. On
// a typed level a null "PNPDeviceId" opens nothing.
void ComponentsPage::OpenRow(Level level, int model_row) {
  const ListTableModel& model = grids_[level]->Rows().Model();
  Run([&] {
    if (level == kAll) {
      const data::Value& type = model.Value(model_row, "DeviceType");
      OpenDevice(model.Value(model_row, "Id").AsInt32(), type.IsNull() ? std::string() : type.AsString());
    } else if (const data::Value& device = model.Value(model_row, "PNPDeviceId"); !device.IsNull()) {
      hooks_.open(KindOf(level), device.AsInt32());
    }
  });
}

void ComponentsPage::OpenDevice(std::int32_t device, const std::string& device_type) {
  // The type is trimmed before it is matched, because KindOfDeviceType compares the texts exactly.
  const std::optional<ComponentKind> kind = KindOfDeviceType(lib::Trim(device_type));
  if (!kind) throw ServerError(Text("Machines", "Unknown device type").toStdString());
  if (*kind != ComponentKind::kGeneric && tables_.TypedRow(*kind, device) < 0) return;
  hooks_.open(*kind, device);
}

// On All the rows are device rows keyed by "Id"; on a typed level each row points to its device
// through "PNPDeviceId". SelectedKeys drops null keys.
std::vector<std::int32_t> ComponentsPage::SelectedDevices() const {
  const Level level = CurrentLevel();
  return grids_[level]->SelectedKeys(level == kAll ? "Id" : "PNPDeviceId");
}

// A typed level creates its own kind directly; on All the user picks the kind, and cancelling the
// picker creates nothing.
void ComponentsPage::NewComponent() {
  const Level level = CurrentLevel();
  if (level != kAll) {
    hooks_.create(KindOf(level));
    return;
  }
  if (const std::optional<ComponentKind> kind = SelectPartType(desk_)) hooks_.create(*kind);
}

// An empty selection or a cancelled machine picker ends the move before any change.
void ComponentsPage::MoveSelected() {
  const std::vector<std::int32_t> devices = SelectedDevices();
  if (devices.empty()) return;
  const std::optional<std::int32_t> target = SelectMachine(desk_);
  if (!target) return;
  Run([&] {
    tables_.Reassign(devices, data::Value(*target));
    hooks_.changed();
  });
  // Refilter runs whether or not the change succeeded, so moved rows leave this machine's grids at
  // once.
  Refilter();
}

// Asks for confirmation only when something is selected, because the empty test runs first.
void ComponentsPage::UninstallSelected() {
  const std::vector<std::int32_t> devices = SelectedDevices();
  if (devices.empty() || !prompts_.AskConfirm(captions_.Tr(QT_TRANSLATE_NOOP(
                             "Machines", "Are you sure you want to uninstall the selected components?"))))
    return;
  Run([&] {
    // A null machine id detaches the devices from every machine, which makes them spare parts.
    tables_.Reassign(devices, data::Value());
    hooks_.changed();
  });
  Refilter();
}

void ComponentsPage::DeleteSelected() {
  const std::vector<std::int32_t> devices = SelectedDevices();
  if (devices.empty() ||
      !prompts_.AskConfirm(captions_.Tr(QT_TRANSLATE_NOOP(
          "Machines", "Are you sure you want to delete the selected components from your inventory?"))))
    return;
  Run([&] {
    tables_.DeleteComponents(devices);
    hooks_.changed();
  });
  Refilter();
}

// "AlertLevel" is a column of Devices, so the command acts only on the All level and is ignored
// elsewhere.
void ComponentsPage::SetSelectedAlertLevel(int level) {
  if (CurrentLevel() != kAll) return;
  const std::vector<std::int32_t> devices = SelectedDevices();
  Run([&] { MachineTables::SetAlertLevel(tables_.Devices(), devices, level); });
}

// The commands are hidden rather than disabled, so with nothing selected they vanish from both the
// toolbar and the menu; New always stays.
void ComponentsPage::UpdateCommands() {
  const bool selected = !grids_[CurrentLevel()]->SelectedModelRows().empty();
  for (QAction* action : {move_, uninstall_, delete_, open_}) action->setVisible(selected);
}

// The menu is built again on each request from the shared actions, so hidden commands leave it
// too. The alert-level submenu appears only on All with a selection. Its check marks follow the
// first selected row: 2 checks Ignore, while null or any other value checks Same as machine.
void ComponentsPage::ShowMenu(const QPoint& at) {
  const Level level = CurrentLevel();
  QMenu menu(this);
  menu.addAction(open_);
  menu.addAction(new_);
  menu.addAction(move_);
  menu.addAction(uninstall_);
  const std::vector<int> rows = grids_[level]->SelectedModelRows();
  if (level == kAll && !rows.empty()) {
    const data::Value& current = tables_.Devices().Value(rows.front(), "AlertLevel");
    const bool ignored = !current.IsNull() && current.AsInt32() == 2;
    same_as_machine_->setChecked(!ignored);
    ignore_->setChecked(ignored);
    menu.addMenu(alert_level_);
  }
  menu.addAction(delete_);
  // The position comes in viewport coordinates, so it is mapped through the grid's viewport.
  menu.exec(grids_[level]->viewport()->mapToGlobal(at));
}

// RunShowingErrors takes a function returning bool, so the action is wrapped in one that always
// reports success.
void ComponentsPage::Run(const std::function<void()>& action) {
  RunShowingErrors(prompts_, [&] {
    action();
    return true;
  });
}

// On a language change, texts are set again for the tab titles, commands and hints and for every
// grid's headers; the base handler still runs afterwards.
void ComponentsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    for (DetailGrid* grid : grids_) grid->Retranslate();
  }
  QWidget::changeEvent(event);
}

}  // namespace vex::client
