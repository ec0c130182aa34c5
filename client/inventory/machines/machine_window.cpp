/*
 * Shows and edits one machine across seven pages, each built the first time it is asked for, with
 * detail tables that its grids and item windows share. The record is fetched and saved through
 * MachineOperations. Before a save, the typed pick-list names are registered; after it, the
 * machines list is told, and the parts list too when components changed. Device and installation
 * windows are made on first use and reused; their unposted edits count as the machine's changes,
 * and SaveItem posts them before the record is saved. ItemReport gathers the row and its tables
 * into an HtmlReport.
 */
#include "client/inventory/machines/machine_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "client/inventory/machines/activity_view.h"
#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/components_page.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/device_window.h"
#include "client/inventory/machines/html_report.h"
#include "client/inventory/machines/software_install_window.h"
#include "client/inventory/machines/software_page.h"
#include "client/inventory/machines/value_texts.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/session/edit_repository.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/row_choice.h"
#include "client/shell/windows/typed_editor.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

namespace {

// The AuditMethod value of a machine entered by hand. For it, and for a Null method,
// ShowManualItems hides the status rows.
constexpr int kManualAudit = 0;
using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// Pairs the service's fetch and update calls for the record window; Open reuses the fetch alone.
RecordOperations MachineOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetMachineEx(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateMachinesEx(token, delta, code); }};
}

// A page title over the page's content.
QVBoxLayout* TitledPage(QWidget* page, Captions& captions, const char* title) {
  auto* layout = new QVBoxLayout(page);
  // The heading is a caption label, so it is retranslated with the rest of the window.
  QLabel* heading = captions.Label(title);
  heading->setStyleSheet("font-weight: bold; font-size: 11pt; color: #1F3F73;");
  layout->addWidget(heading);
  return layout;
}

// The slots' usage colours.
QColor UsageColour(const data::Value& usage) {
  // A Null usage gives an invalid QColor. Usage values without a case of their own, 2 among them,
  // get white.
  if (usage.IsNull()) return {};
  switch (usage.AsInt32()) {
    case 0:
      return QColor(0xFE, 0xCC, 0x9E);
    case 1:
      return QColor(0xC0, 0xC0, 0xC0);
    case 3:
      return QColor(0xC0, 0xDC, 0xC0);
    case 4:
      return QColor(0xA6, 0xCA, 0xF0);
    case 5:
      return QColor(0xC0, 0xC0, 0xC0);
    default:
      return QColor(Qt::white);
  }
}

// A value that holds no string, Null included, reads as empty.
std::string TextOf(const data::Value& value) { return value.Holds<std::string>() ? value.AsString() : std::string(); }

}  // namespace

MachineWindow::MachineWindow(Desk& desk)
    : RecordWindow("frmMachineDetails", desk.access, desk.check, "Machines", MachineOperations()),
      desk_(desk),
      row_(Item()),
      binder_(row_, Prompts(), this),
      pages_(new PagedBody(captions_)) {
  // The tables become details of the record here, before any fetch or save of the window.
  tables_.AttachTo(Item());
  Item().before_save = [this] {
    // Each save registers the current operating system and network user names with their pick
    // lists. Empty names are skipped.
    for (const auto& [list, field] :
         {std::pair{"refOperatingSystems", "OperatingSystem"}, std::pair{"refMachineUsers", "UserName"}}) {
      const std::string name = TextOf(row_.Get(field));
      if (!name.empty()) desk_.services.AddPickListName(list, name);
    }
    KeepDefaultExchange(desk_, row_);
  };
  Item().after_save = [this] {
    // The parts list is told only when the components page reported a change through its callback.
    desk_.lists.Speaker("spkMachines").Speak();
    if (components_changed_) desk_.lists.Speaker("spkParts").Speak();
  };
  // A page's lambda runs the first time the page is asked for, not here.
  pages_->AddPage("pgGeneral", QT_TRANSLATE_NOOP("Machines", "General"), [this] { return GeneralPage(); });
  pages_->AddPage("pgFinancials", QT_TRANSLATE_NOOP("Machines", "Financials"), [this] { return FinancialsPage(); });
  pages_->AddPage("pgOperatingSystem", QT_TRANSLATE_NOOP("Machines", "Operating System"),
                  [this] { return OperatingSystemPage(); });
  pages_->AddPage("pgSystemInfo", QT_TRANSLATE_NOOP("Machines", "System Info"), [this] { return SystemInfoPage(); });
  pages_->AddPage("pgComponents", QT_TRANSLATE_NOOP("Machines", "Components"), [this] {
    // The components page reaches the window only through these callbacks: open a device, make a
    // new one of a kind, and mark components changed. The machine id is asked on each use rather
    // than taken now.
    return new ComponentsPage(
        desk_, Prompts(), tables_, [this] { return MachineId(); },
        {[this](ComponentKind kind, std::int32_t device) { OpenDevice(kind, device); },
         [this](ComponentKind kind) { NewDevice(kind); }, [this] { components_changed_ = true; }});
  });
  pages_->AddPage("pgSoftware", QT_TRANSLATE_NOOP("Machines", "Software"), [this] {
    // The software page opens an installation's window through the window's own OpenInstallation.
    return new SoftwarePage(
        desk_, Prompts(), tables_, [this] { return MachineId(); },
        [this](std::int32_t installation) { OpenInstallation(installation); });
  });
  pages_->AddPage("pgActivity", QT_TRANSLATE_NOOP("Machines", "Activity"), [this] { return ActivityPage(); });
  setCentralWidget(pages_);
  // Delete is found among the window's children by object name and tied to DeleteMachine.
  delete_ = findChild<QAction*>("actDelete");
  connect(delete_, &QAction::triggered, this, &MachineWindow::DeleteMachine);
  connect(pages_, &PagedBody::PageChanged, this, &MachineWindow::PageChanged);
  resize(920, 660);
  // The window is made while its machine is fetched: the first page is built and styled then.
  pages_->Page(kGeneral);
  ensurePolished();
}

MachineWindow::~MachineWindow() = default;

MachineWindow* MachineWindow::Open(Desk& desk, std::int32_t id) {
  // The window is made only through the lambda. The result may be null, which the Show functions
  // check.
  return OpenItem<MachineWindow>(desk.access, id, MachineOperations().fetch,
                                 [&desk] { return new MachineWindow(desk); });
}

MachineWindow* MachineWindow::CreateNew(Desk& desk) {
  // A new machine has no fetched row, so LoadShape reads the fields of every table first. The
  // unique_ptr deletes the window if LoadShape throws.
  return RecordWindow::CreateNew<MachineWindow>([&desk] {
    auto window = std::make_unique<MachineWindow>(desk);
    window->LoadShape();
    return window.release();
  });
}

MachineWindow* MachineWindow::Showing(std::int32_t machine) {
  // Only a visible window counts, so a hidden one for the same machine is not reused.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<MachineWindow*>(widget);
    if (window != nullptr && window->isVisible() && window->ItemId() == machine) return window;
  }
  return nullptr;
}

MachineWindow* MachineWindow::ShowComponent(Desk& desk, std::int32_t machine, std::int32_t device,
                                            const std::string& device_type) {
  MachineWindow* window = Showing(machine);
  // When no window shows the machine it is opened; a failed open gives null.
  if (window == nullptr) window = Open(desk, machine);
  if (window == nullptr) return nullptr;
  window->ShowYourself();
  // The page is chosen, the device is selected in its grid, and then its window is opened.
  window->GoTo(kComponents);
  window->Components().SelectDevice(device);
  window->Components().OpenDevice(device, device_type);
  return window;
}

MachineWindow* MachineWindow::ShowSoftwareInstall(Desk& desk, std::int32_t machine, std::int32_t installation) {
  MachineWindow* window = Showing(machine);
  if (window == nullptr) window = Open(desk, machine);
  if (window == nullptr) return nullptr;
  window->ShowYourself();
  window->GoTo(kSoftware);
  window->Software().SelectInstallation(installation);
  // The page only selects the row; the installation's window is opened by the machine window
  // itself.
  window->OpenInstallation(installation);
  return window;
}

void MachineWindow::LoadShape() {
  contract::TResultCode code{};
  // Machine 0 is asked for only to learn the shapes of the tables and of the record.
  const BinaryAnswer answer = desk_.access.Service().GetMachineEx(desk_.access.Token(), 0, code);
  if (!desk_.check(code))
    throw ServerError(Text("Machines", "The server refused to describe a machine.").toStdString());
  const data::DataStream stream = DecodedStream(answer);
  for (ListTableModel* model :
       {&tables_.Slots(), &tables_.Software(), &tables_.Devices(), &tables_.Typed(ComponentKind::kDisk),
        &tables_.Typed(ComponentKind::kProcessor), &tables_.Typed(ComponentKind::kNetworkAdapter),
        &tables_.Typed(ComponentKind::kVideoController)}) {
    // Each table takes its fields from the stream, and its model then starts with no rows.
    model->Table().LoadFrom(stream);
    model->Load(data::Dataset{model->Table().Name(), model->Table().GetFields(), {}});
  }
  const data::Dataset* machines = stream.FindDataset("Machines");
  if (machines == nullptr)
    throw ServerError(Text("Machines", "The server refused to describe a machine.").toStdString());
  // Kept for NewItemFields, which gives a new record these fields.
  shape_ = machines->fields;
}

data::Fields MachineWindow::NewItemFields() const { return shape_; }

void MachineWindow::GoTo(Page page) { pages_->GoTo(page); }

// Page builds the page if needed. The cast holds because that page's builder makes a
// ComponentsPage.
ComponentsPage& MachineWindow::Components() { return *static_cast<ComponentsPage*>(pages_->Page(kComponents)); }

SoftwarePage& MachineWindow::Software() { return *static_cast<SoftwarePage*>(pages_->Page(kSoftware)); }

ActivityView& MachineWindow::Activity() {
  // Building the activity page sets activity_, so the reference is valid after this call.
  pages_->Page(kActivity);
  return *activity_;
}

bool MachineWindow::HasHelpDesk() const {
  // The activity page and the customer details need the help desk module.
  return lib::HasAnyModule(*desk_.access.CurrentUser().Access, lib::ModuleSetOf({contract::TModuleCode::modHelpDesk}));
}

QString MachineWindow::MachineName() const {
  // A record with no row yet has no name.
  return Item().Table().RowCount() ? QString::fromStdString(TextOf(Item().Get("MachineName"))) : QString();
}

data::Value MachineWindow::CustomerId() const { return row_.Get("CustomerId"); }

std::string MachineWindow::CustomerType() const { return TextOf(row_.Get("CustomerType")); }

QString MachineWindow::Caption() const {
  const QString name = MachineName();
  // A machine without a name is shown under the general caption.
  return name.isEmpty() ? Text("Machines", "Machine Details") : name;
}

QWidget* MachineWindow::GeneralPage() {
  auto* page = new QWidget;
  QVBoxLayout* layout = TitledPage(page, captions_, QT_TRANSLATE_NOOP("Machines", "General Information"));
  // Kept so that ShowManualItems can tell whether the general page is built.
  general_form_ = new QFormLayout;
  layout->addLayout(general_form_);
  const auto row = [this](const char* caption, QWidget* editor) {
    general_form_->addRow(captions_.Label(caption), editor);
  };
  row(QT_TRANSLATE_NOOP("Machines", "Asset Tag"),
      AssetTagEditor(binder_, desk_, Prompts(), contract::TAssetTagType::attMachine, [this] { return MachineId(); }));
  row(QT_TRANSLATE_NOOP("Machines", "Description"), binder_.Text("Description"));
  row(QT_TRANSLATE_NOOP("Machines", "Make"), binder_.TextList("Make", desk_.lists.List("refMachineMakeList"), "Make"));
  row(QT_TRANSLATE_NOOP("Machines", "Model"),
      binder_.TextList("Model", desk_.lists.List("refMachineModelList"), "Model"));
  row(QT_TRANSLATE_NOOP("Machines", "Model Number"), binder_.Text("ModelNumber"));
  row(QT_TRANSLATE_NOOP("Machines", "Serial Number"), binder_.Text("SerialNumber"));
  row(QT_TRANSLATE_NOOP("Machines", "Barcode"), binder_.Text("BarcodeNumber"));
  row(QT_TRANSLATE_NOOP("Machines", "Location"),
      OrganizationEditor(binder_, desk_, "LocationId", contract::TOrganizationFilter::ogtSite));
  // A contact is one of the listed users; a name not in the list is refused.
  row(QT_TRANSLATE_NOOP("Machines", "Contact"),
      binder_.Lookup("ContactId", desk_.lists.List("refUserList"), "Id", "FileAs", "Contact"));
  QGroupBox* status_group = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Machine Status"));
  auto* status_form = new QFormLayout(status_group);
  status_ = new QLabel;
  status_->setObjectName("lblStatus");
  alert_level_ = binder_.ValueList("AlertLevel", "cxAlertLevel");
  audit_method_ = binder_.ValueList("AuditMethod", "cxAuditMethodAuditable", "cxAuditMethod");
  // Last Audited is shown but never typed.
  DateBox* audited = binder_.Date("LastAudited", true);
  audited->setReadOnly(true);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Status")), status_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Alert Level")), alert_level_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Audit Method")), audit_method_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Last Audited")), audited);
  layout->addWidget(status_group);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Notes")));
  layout->addWidget(binder_.Memo("Notes"), 1);
  // Fills the editors made above from the row; every page builder does this for its own editors.
  binder_.Show();
  // Hides the status rows at once for a machine entered by hand.
  ShowManualItems();
  return Scrolled(page);
}

QWidget* MachineWindow::FinancialsPage() {
  auto* page = new QWidget;
  QVBoxLayout* layout = TitledPage(page, captions_, QT_TRANSLATE_NOOP("Machines", "Financial Information"));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  AddFinancialEditors(form, binder_, captions_, desk_);
  binder_.Show();
  return Scrolled(page);
}

QWidget* MachineWindow::OperatingSystemPage() {
  auto* page = new QWidget;
  QVBoxLayout* layout = TitledPage(page, captions_, QT_TRANSLATE_NOOP("Machines", "Operating System"));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const auto row = [&](QFormLayout* to, const char* caption, QWidget* editor) {
    to->addRow(captions_.Label(caption), editor);
  };
  row(form, QT_TRANSLATE_NOOP("Machines", "Operating System"),
      binder_.TextList(
          "OperatingSystem", desk_.lists.List("refOperatingSystems"), "OperatingSystem",
          [this](const std::string& name) { desk_.services.AddPickListName("refOperatingSystems", name); }));
  row(form, QT_TRANSLATE_NOOP("Machines", "Version"), binder_.Text("Version"));
  row(form, QT_TRANSLATE_NOOP("Machines", "Build Number"), binder_.Text("BuildNumber"));
  row(form, QT_TRANSLATE_NOOP("Machines", "Service Pack"), binder_.Text("ServicePack"));
  row(form, QT_TRANSLATE_NOOP("Machines", "Product Code"), binder_.Text("ProductCode"));
  row(form, QT_TRANSLATE_NOOP("Machines", "Registered User"), binder_.Text("RegisteredUser"));
  row(form, QT_TRANSLATE_NOOP("Machines", "Last Boot"), binder_.Date("LastBoot", true));
  QGroupBox* network = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Network Information"));
  auto* network_form = new QFormLayout(network);
  row(network_form, QT_TRANSLATE_NOOP("Machines", "Machine Name"), binder_.Text("MachineName"));
  row(network_form, QT_TRANSLATE_NOOP("Machines", "Domain Name"), binder_.Text("DomainName"));
  row(network_form, QT_TRANSLATE_NOOP("Machines", "Domain Role"), binder_.ValueList("DomainRole", "cxDomainRole"));
  row(network_form, QT_TRANSLATE_NOOP("Machines", "Network User"),
      binder_.TextList("UserName", desk_.lists.List("refMachineUsers"), "UserName",
                       [this](const std::string& name) { desk_.services.AddPickListName("refMachineUsers", name); }));
  row(network_form, QT_TRANSLATE_NOOP("Machines", "User's Real Name"), binder_.Text("UserRealName"));
  layout->addWidget(network);
  layout->addStretch();
  // Typing a machine name retitles the window as it changes.
  binder_.OnChange("MachineName", [this] { setWindowTitle(Caption()); });
  binder_.Show();
  return Scrolled(page);
}

QWidget* MachineWindow::SystemInfoPage() {
  auto* page = new QWidget;
  QVBoxLayout* layout = TitledPage(page, captions_, QT_TRANSLATE_NOOP("Machines", "System Information"));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const auto row = [&](const char* caption, QWidget* editor) { form->addRow(captions_.Label(caption), editor); };
  row(QT_TRANSLATE_NOOP("Machines", "Primary Bus"), binder_.Text("PrimaryBus"));
  row(QT_TRANSLATE_NOOP("Machines", "Secondary Bus"), binder_.Text("SecondaryBus"));
  row(QT_TRANSLATE_NOOP("Machines", "Bios Type"), binder_.Text("BiosType"));
  row(QT_TRANSLATE_NOOP("Machines", "Bios Version"), binder_.Text("BiosVersion"));
  row(QT_TRANSLATE_NOOP("Machines", "Physical Memory"), binder_.Units("TotalPhysicalMemory", UnitKind::kMemory));
  QGroupBox* slots_group = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Slot Configuration"));
  auto* slot_layout = new QVBoxLayout(slots_group);
  auto* grid = new DetailGrid(tables_.Slots(), "Machines",
                              {{"Tag", QT_TRANSLATE_NOOP("Machines", "Tag"), {}, false, false, 140},
                               {"SlotDesignation", QT_TRANSLATE_NOOP("Machines", "Type")},
                               {"CurrentUsage", QT_TRANSLATE_NOOP("Machines", "Usage"),
                                ListText("CurrentUsage", "cxSlotUsage"), false, false, 110},
                               {"SupportsHotPlug", QT_TRANSLATE_NOOP("Machines", "Hot"),
                                [](const ListTableModel& model, int r) {
                                  const data::Value& hot = model.Value(r, "SupportsHotPlug");
                                  // Only a boolean true shows the mark; Null and any other value
                                  // show nothing.
                                  return hot.Holds<bool>() && hot.AsBoolean() ? QString::fromUtf8("\u2714") : QString();
                                },
                                false, false, 50}});
  grid->setObjectName("vwSlots");
  const ListTableModel* slot_rows = &tables_.Slots();
  // Column 3, the hot-plug column, keeps the default background, and the other columns take their
  // row's usage colour. The model's pointer is captured, not the window.
  grid->Rows().background = [slot_rows](int r, int column) {
    return column == 3 ? QColor() : UsageColour(slot_rows->Value(r, "CurrentUsage"));
  };
  grid->Rows().bold = true;
  grid->Rows().text_colour = QColor(0x38, 0x34, 0x35);
  slot_layout->addWidget(grid);
  layout->addWidget(slots_group, 1);
  binder_.Show();
  // This page is returned unscrolled, unlike the other form pages.
  return page;
}

QWidget* MachineWindow::ActivityPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QGroupBox* customer_group = captions_.Group(QT_TRANSLATE_NOOP("Machines", "Customer Details (End User)"));
  customer_form_ = new QFormLayout(customer_group);
  auto* chooser = new QWidget;
  auto* chooser_layout = new QHBoxLayout(chooser);
  chooser_layout->setContentsMargins(0, 0, 0, 0);
  customer_ = new QComboBox;
  customer_->setObjectName("cboCustomer");
  // The combo is editable so a name can be typed, and NoInsert keeps typed text out of the list.
  customer_->setEditable(true);
  customer_->setInsertPolicy(QComboBox::NoInsert);
  ServerList& customers = desk_.lists.List("refCustomerList");
  customers.Require();
  customer_->setModel(&customers.Model());
  // A list without a CustomerName column shows column 0.
  customer_->setModelColumn(std::max(0, customers.Model().FieldColumn("CustomerName")));
  // RowChoice reports whether the user touched the combo and which listed row its text names.
  customer_choice_ = new RowChoice(*customer_);
  view_customer_ = new QPushButton;
  view_customer_->setObjectName("btnViewCustomer");
  add_customer_ = new QPushButton;
  add_customer_->setObjectName("btnAddCustomer");
  captions_.Add([this](const QString& text) { view_customer_->setText(text); }, QT_TRANSLATE_NOOP("Machines", "View"));
  captions_.Add([this](const QString& text) { add_customer_->setText(text); }, QT_TRANSLATE_NOOP("Machines", "Add"));
  chooser_layout->addWidget(customer_, 1);
  chooser_layout->addWidget(view_customer_);
  chooser_layout->addWidget(add_customer_);
  customer_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Customer")), chooser);
  const char* const captions[] = {
      QT_TRANSLATE_NOOP("Machines", "Customer Name"), QT_TRANSLATE_NOOP("Machines", "Customer Organization"),
      QT_TRANSLATE_NOOP("Machines", "Customer Email"), QT_TRANSLATE_NOOP("Machines", "Customer Phone")};
  // One read-only box per caption, in the order of the fields RefreshCustomerDetails reads.
  for (std::size_t i = 0; i < customer_details_.size(); ++i) {
    customer_details_[i] = new QLineEdit;
    customer_details_[i]->setReadOnly(true);
    customer_form_->addRow(captions_.Label(captions[i]), customer_details_[i]);
  }
  layout->addWidget(customer_group);
  activity_ = new ActivityView(
      desk_, Prompts(), "qmMachines", [this] { return MachineId(); }, [this] { return MachineLink(*this); });
  activity_->Grid().SortByColumn(0);  // the machine's activity groups its calls and tasks
  layout->addWidget(activity_, 1);
  // Picking from the list and finishing typed text both lead to CustomerChosen, which passes over
  // untouched text.
  connect(customer_, &QComboBox::activated, this, &MachineWindow::CustomerChosen);
  connect(customer_->lineEdit(), &QLineEdit::editingFinished, this, &MachineWindow::CustomerChosen);
  // Errors from ViewCustomer, such as an unknown customer type, are shown rather than thrown.
  connect(view_customer_, &QPushButton::clicked, this, [this] {
    RunShowingErrors(Prompts(), [this] {
      ViewCustomer();
      return true;
    });
  });
  // A customer is chosen from the list.
  connect(add_customer_, &QPushButton::clicked, customer_, &QComboBox::showPopup);
  // The row may already be loaded when this page is built, so it shows the current customer at
  // once.
  ShowCustomer();
  RefreshCustomerDetails();
  return page;
}

void MachineWindow::ShowCustomer() {
  // Does nothing until the activity page is built.
  if (customer_ == nullptr) return;
  const data::Value id = CustomerId();
  const std::string type = CustomerType();
  const ListTableModel& customers = desk_.lists.List("refCustomerList").Model();
  int shown = -1;
  // A row must match both id and type; a Null id matches none, and the scan stops at the first
  // match.
  for (int r = 0; r < customers.rowCount() && !id.IsNull() && shown < 0; ++r) {
    if (customers.Value(r, "Id") == id && TextOf(customers.Value(r, "CustomerType")) == type) shown = r;
  }
  customer_->setCurrentIndex(shown);
  // An unlisted customer is shown by the row's name: the person's name for a contact, the company
  // otherwise.
  if (shown < 0) {
    const data::Value name = row_.Get(type == "qmContacts" ? "CustomerName" : "CustomerCompany");
    customer_->setEditText(id.IsNull() ? QString() : QString::fromStdString(TextOf(name)));
  }
  // The text just shown counts as untouched, so CustomerChosen leaves it alone.
  customer_choice_->Shown();
}

void MachineWindow::CustomerChosen() {
  if (customer_choice_->Untouched()) return;  // a customer shown by name stays
  const QString text = customer_->currentText().trimmed();
  const ListTableModel& customers = desk_.lists.List("refCustomerList").Model();
  data::Value id;
  std::string type;
  // Empty text clears the customer: the id stays Null and the type empty.
  if (!text.isEmpty()) {
    const int r = customer_choice_->Row();
    if (r < 0) {
      ShowCustomer();  // no listed customer, or a name several share
      return;
    }
    id = customers.Value(r, "Id");
    type = TextOf(customers.Value(r, "CustomerType"));
  }
  // Choosing the customer already set changes nothing and reads no details.
  if (id == CustomerId() && type == CustomerType()) return;
  RunShowingErrors(Prompts(), [&] {
    Item().Set("CustomerId", id);
    // An empty type is stored as Null, so a cleared customer has both fields Null.
    Item().Set("CustomerType", type.empty() ? data::Value() : data::Value(type));
    RefreshCustomerDetails();
    return true;
  });
}

void MachineWindow::RefreshCustomerDetails() {
  if (customer_ == nullptr) return;
  const data::Value id = CustomerId();
  // View shows for a set customer, and Add for none.
  view_customer_->setVisible(!id.IsNull());
  add_customer_->setVisible(id.IsNull());
  // Without the help desk module the detail boxes are left as they are.
  if (!HasHelpDesk()) return;
  std::array<QString, 4> texts;
  if (!id.IsNull()) {
    // A refused or empty answer returns before the boxes change; any thrown error is shown.
    const bool read = RunShowingErrors(Prompts(), [&] {
      contract::TResultCode code = contract::TResultCode::VEX_RESULT_OK;
      const BinaryAnswer answer =
          desk_.access.Service().GetCustomerDetails(desk_.access.Token(), id.AsInt32(), CustomerType(), code);
      if (!desk_.check(code)) return false;
      data::DataStream stream = DecodedStream(answer);
      const data::Dataset* details = FirstDataset(stream);
      if (details == nullptr || details->rows.empty()) return false;
      const char* const fields[] = {"CustomerName", "CustomerCompany", "CustomerEmail", "CustomerPhone"};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        // A field missing from the answer leaves its text empty, and that row is then hidden.
        const std::optional<std::size_t> column = data::FindField(details->fields, fields[i]);
        if (column) texts[i] = QString::fromStdString(TextOf(details->rows.front()[*column]));
      }
      return true;
    });
    if (!read) return;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    customer_details_[i]->setText(texts[i]);
    // Empty details hide their rows; with no customer, all four are hidden.
    customer_form_->setRowVisible(customer_details_[i], !texts[i].trimmed().isEmpty());
  }
}

void MachineWindow::ViewCustomer() {
  const data::Value id = CustomerId();
  if (id.IsNull()) return;
  const std::string type = CustomerType();
  // Only contacts and organizations have windows to open; any other type raises ServerError.
  if (type != "qmContacts" && type != "qmOrganizations")
    throw ServerError(Text("Machines", "Unknown customer type: ").toStdString() + type);
  desk_.openers.Open(type, id.AsInt32());
}

void MachineWindow::ShowManualItems() {
  // Does nothing until the general page is built.
  if (general_form_ == nullptr) return;
  const data::Value method = row_.Get("AuditMethod");
  // A Null method counts as not audited, the same as a manual one.
  const bool audited = !method.IsNull() && method.AsInt32() != kManualAudit;
  status_->setText(AlertStatusText(row_.Get("AlertStatus")));
  // The status label sits in the group's form, whose three rows are shown or hidden together.
  auto* status_form = static_cast<QFormLayout*>(status_->parentWidget()->layout());
  for (QWidget* item : {static_cast<QWidget*>(status_), alert_level_, audit_method_})
    status_form->setRowVisible(item, audited);
}

void MachineWindow::ShowItem() {
  // A body with no current page starts on the general page.
  if (pages_->Current() < 0) pages_->GoTo(kGeneral);
  // Only a new row whose audit method is still Null gets these starting values, so showing a new
  // machine again keeps what was entered.
  if (Item().IsNew() && row_.Get("AuditMethod").IsNull()) {
    // A new machine is entered by hand.
    for (const auto& [field, value] :
         {std::pair{"AuditMethod", data::Value(kManualAudit)}, std::pair{"AlertLevel", data::Value(0)},
          std::pair{"AlertStatus", data::Value(0)}, std::pair{"ExchangeRate", data::Value(1.0)},
          std::pair{"PaymentType", data::Value(0)}})
      Item().Set(field, value);
  }
  binder_.Show();
  ShowManualItems();
  ShowCustomer();
  RefreshCustomerDetails();
  // Pages not built yet are skipped here.
  if (auto* components = static_cast<ComponentsPage*>(pages_->Built(kComponents))) components->Refilter();
  if (auto* software = static_cast<SoftwarePage*>(pages_->Built(kSoftware))) software->Refilter();
  // The activity page is hidden for a new machine and when the help desk module is missing.
  pages_->SetPageVisible(kActivity, HasHelpDesk() && !Item().IsNew());
  // Works out Delete again for the current page.
  PageChanged(pages_->Current());
}

void MachineWindow::PageChanged(int page) {
  // Delete shows only for a saved machine, on the pages up to System Info.
  delete_->setVisible(!Item().IsNew() && page <= kSystemInfo);
  // Activity is read when its page is visited; before the page is built, activity_ is null and
  // this is skipped.
  if (page == kActivity && activity_ != nullptr) activity_->EnsureLoaded();
}

void MachineWindow::OpenNewItem() { CreateNew(desk_); }

void MachineWindow::DeleteMachine() {
  // When DeleteItem does not go ahead, the machines list is not refreshed.
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Are you sure you want to delete this machine?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Deleting machine"))))
    return;
  // The status text shows while the machines list is refreshed, and is cleared afterwards.
  RunShowingErrors(desk_.prompts, [this] {
    desk_.prompts.SetStatus(Text("Machines", "Getting machines"));
    desk_.lists.Speaker("spkMachines").Speak();
    desk_.prompts.SetStatus({});
    return true;
  });
}

DeviceWindow& MachineWindow::DeviceWindowOf(ComponentKind kind) {
  // One window per kind, indexed by the kind's value. The QPointer becomes null when its window is
  // destroyed, and a new window is then made.
  QPointer<DeviceWindow>& window = device_windows_[static_cast<std::size_t>(kind)];
  if (window == nullptr) {
    window = new DeviceWindow(kind, desk_, *this, tables_, this);
    // A closing item window refilters the grids through ChildClosed.
    connect(window, &InstalledItemWindow::Closed, this, &MachineWindow::ChildClosed);
  }
  return *window;
}

SoftwareInstallWindow& MachineWindow::InstallWindow() {
  // Made on first use and reused for every installation, with the same close handling as the
  // device windows.
  if (install_window_ == nullptr) {
    install_window_ = new SoftwareInstallWindow(desk_, *this, tables_, this);
    connect(install_window_, &InstalledItemWindow::Closed, this, &MachineWindow::ChildClosed);
  }
  return *install_window_;
}

void MachineWindow::OpenDevice(ComponentKind kind, std::int32_t device) { DeviceWindowOf(kind).Open(device); }

void MachineWindow::NewDevice(ComponentKind kind) { DeviceWindowOf(kind).NewItem(); }

void MachineWindow::OpenInstallation(std::int32_t installation) { InstallWindow().Open(installation); }

// A closed item window holds no edits (it posted or dropped them), though its editors may still
// show a dropped one.
std::vector<InstalledItemWindow*> MachineWindow::OpenItemWindows() const {
  std::vector<InstalledItemWindow*> windows;
  // Windows that are hidden are left out, as are kinds with no window yet.
  for (const QPointer<DeviceWindow>& window : device_windows_)
    if (window != nullptr && window->isVisible()) windows.push_back(window);
  if (install_window_ != nullptr && install_window_->isVisible()) windows.push_back(install_window_);
  return windows;
}

bool MachineWindow::HasChanges() const {
  const std::vector<InstalledItemWindow*> windows = OpenItemWindows();
  // Edits waiting in an open item window keep the machine unsaved too.
  return RecordWindow::HasChanges() ||
         std::any_of(windows.begin(), windows.end(), [](const InstalledItemWindow* w) { return w->HasChanges(); });
}

// An item window still open with edits posts them first, so they go with the machine's save; a
// refused one keeps the machine unsaved.
bool MachineWindow::SaveItem() {
  for (InstalledItemWindow* window : OpenItemWindows()) {
    // The first refused value stops the save, leaving later windows and the machine unsaved.
    if (!CommitTypedEditor(*window)) return false;
    if (window->HasChanges() && !window->PostChanges()) return false;
  }
  // Every open window's edits are now in the tables, so the record's save sends them.
  return RecordWindow::SaveItem();
}

void MachineWindow::ChildClosed() {
  // The grids are refiltered so that they show what the closed window posted.
  if (auto* components = static_cast<ComponentsPage*>(pages_->Built(kComponents))) components->Refilter();
  if (auto* software = static_cast<SoftwarePage*>(pages_->Built(kSoftware))) software->Refilter();
}

void MachineWindow::Retranslate() {
  captions_.Retranslate();
  // The window's own captions are retranslated first, then the base's texts.
  RecordWindow::Retranslate();
  // The title is set only once the record has a row.
  if (Item().Table().RowCount() > 0) setWindowTitle(Caption());
}

QString MachineWindow::ItemReport() const {
  // Captions are translated through captions_, so the report follows the current language.
  const auto text = [this](const char* source) { return captions_.Tr(source); };
  const auto value = [this](const char* field) { return CellText(row_.Get(field), field); };
  const auto listed = [this](const char* field, const char* list) {
    // value formats a field of the row; listed shows the text of a value list's entry; lookup
    // finds the text of a listed row by the field's id.
    return EditText(EditRepositoryItem(list), ToQVariant(row_.Get(field)));
  };
  const auto lookup = [this](const char* list, const char* field, const char* text) {
    return QString::fromStdString(DeskLookups(desk_.lists).ListedText(list, row_.Get(field), text));
  };
  HtmlReport report(text(QT_TRANSLATE_NOOP("Machines", "Machine Details")));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "General Information")));
  for (const auto& [caption, field] : Pairs{{QT_TRANSLATE_NOOP("Machines", "Asset Tag"), "Tag"},
                                            {QT_TRANSLATE_NOOP("Machines", "Description"), "Description"},
                                            {QT_TRANSLATE_NOOP("Machines", "Make"), "Make"},
                                            {QT_TRANSLATE_NOOP("Machines", "Model"), "Model"},
                                            {QT_TRANSLATE_NOOP("Machines", "Model Number"), "ModelNumber"},
                                            {QT_TRANSLATE_NOOP("Machines", "Serial Number"), "SerialNumber"},
                                            {QT_TRANSLATE_NOOP("Machines", "Barcode"), "BarcodeNumber"},
                                            {QT_TRANSLATE_NOOP("Machines", "Notes"), "Notes"}})
    report.Line(text(caption), value(field));
  // The location is looked up in the sites list by LocationId.
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Location")), lookup("refSites", "LocationId", "Description"));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Machine Status")));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Status")), AlertStatusText(row_.Get("AlertStatus")));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Alert Level")), listed("AlertLevel", "cxAlertLevel"));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Last Audited")), value("LastAudited"));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Operating System")));
  for (const auto& [caption, field] : Pairs{{QT_TRANSLATE_NOOP("Machines", "Operating System"), "OperatingSystem"},
                                            {QT_TRANSLATE_NOOP("Machines", "Version"), "Version"},
                                            {QT_TRANSLATE_NOOP("Machines", "Build Number"), "BuildNumber"},
                                            {QT_TRANSLATE_NOOP("Machines", "Service Pack"), "ServicePack"},
                                            {QT_TRANSLATE_NOOP("Machines", "Registered User"), "RegisteredUser"}})
    report.Line(text(caption), value(field));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Network Information")));
  for (const auto& [caption, field] : Pairs{{QT_TRANSLATE_NOOP("Machines", "Machine Name"), "MachineName"},
                                            {QT_TRANSLATE_NOOP("Machines", "Network User"), "UserName"},
                                            {QT_TRANSLATE_NOOP("Machines", "Domain Name"), "DomainName"}})
    report.Line(text(caption), value(field));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Domain Role")), listed("DomainRole", "cxDomainRole"));
  // Rows given to another machine, or to none, stay in the models, so each row is checked for this
  // machine. Each callback makes one cell.
  const auto rows_of = [](const ListTableModel& model, std::int32_t machine,
                          const std::vector<std::function<QString(int)>>& cells) {
    std::vector<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
      if (!MachineTables::OnMachine(model, r, machine)) continue;
      QStringList row;
      for (const auto& cell : cells) row << cell(r);
      rows.push_back(row);
    }
    return rows;
  };
  const ListTableModel& devices = tables_.Devices();
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Plug and Play Devices")));
  report.Table({text(QT_TRANSLATE_NOOP("Machines", "Description")), text(QT_TRANSLATE_NOOP("Machines", "Make")),
                text(QT_TRANSLATE_NOOP("Machines", "Model"))},
               rows_of(devices, MachineId(),
                       {[&](int r) { return CellText(devices.Value(r, "Description")); },
                        [&](int r) { return CellText(devices.Value(r, "Make")); },
                        [&](int r) { return CellText(devices.Value(r, "Model")); }}));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "System Information")));
  for (const auto& [caption, field] : Pairs{{QT_TRANSLATE_NOOP("Machines", "Primary Bus"), "PrimaryBus"},
                                            {QT_TRANSLATE_NOOP("Machines", "Secondary Bus"), "SecondaryBus"},
                                            {QT_TRANSLATE_NOOP("Machines", "Bios Type"), "BiosType"},
                                            {QT_TRANSLATE_NOOP("Machines", "Bios Version"), "BiosVersion"}})
    report.Line(text(caption), value(field));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Physical Memory")),
              UnitText(UnitKind::kMemory, row_.Get("TotalPhysicalMemory")));
  const ListTableModel& machine_slots = tables_.Slots();
  // Slot usages are printed as the texts of their value list rather than as stored values.
  const EditList& usage = EditRepositoryItem("cxSlotUsage");
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Slot Configuration")));
  report.Table(
      {text(QT_TRANSLATE_NOOP("Machines", "Tag")), text(QT_TRANSLATE_NOOP("Machines", "Designation")),
       text(QT_TRANSLATE_NOOP("Machines", "Availability")), text(QT_TRANSLATE_NOOP("Machines", "Hot Pluggable"))},
      rows_of(machine_slots, MachineId(),
              {[&](int r) { return CellText(machine_slots.Value(r, "Tag")); },
               [&](int r) { return CellText(machine_slots.Value(r, "SlotDesignation")); },
               [&](int r) { return EditText(usage, ToQVariant(machine_slots.Value(r, "CurrentUsage"))); },
               [&](int r) { return CellText(machine_slots.Value(r, "SupportsHotPlug")); }}));
  const ListTableModel& software = tables_.Software();
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Installed Software")));
  report.Table({text(QT_TRANSLATE_NOOP("Machines", "Description")), text(QT_TRANSLATE_NOOP("Machines", "Product ID")),
                text(QT_TRANSLATE_NOOP("Machines", "Install Date"))},
               rows_of(software, MachineId(),
                       {[&](int r) { return CellText(software.Value(r, "Description")); },
                        [&](int r) { return CellText(software.Value(r, "ProductID")); },
                        [&](int r) { return CellText(software.Value(r, "InstallDate")); }}));
  report.Section(text(QT_TRANSLATE_NOOP("Machines", "Financial Information")));
  // The vendor is looked up in the vendors list by VendorId.
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Vendor")), lookup("refVendors", "VendorId", "Description"));
  report.Line(text(QT_TRANSLATE_NOOP("Machines", "Payment Type")), listed("PaymentType", "cxPaymentType"));
  for (const auto& [caption, field] : Pairs{{QT_TRANSLATE_NOOP("Machines", "Order Number"), "OrderNumber"},
                                            {QT_TRANSLATE_NOOP("Machines", "Date Acquired"), "DateAcquired"},
                                            {QT_TRANSLATE_NOOP("Machines", "Payment Amount"), "Cost"},
                                            {QT_TRANSLATE_NOOP("Machines", "Currency"), "Currency"},
                                            {QT_TRANSLATE_NOOP("Machines", "Exchange Rate"), "ExchangeRate"},
                                            {QT_TRANSLATE_NOOP("Machines", "Warranty Expiration"), "WarrantyExpires"},
                                            {QT_TRANSLATE_NOOP("Machines", "Warranty Details"), "WarrantyDetails"}})
    report.Line(text(caption), value(field));
  // The report ends on lines, so Html closes their table.
  return report.Html();
}

}  // namespace vex::client
