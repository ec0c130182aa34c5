#include "client/inventory/machines/device_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/html_report.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/session/edit_repository.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

namespace {

struct KindTexts {
  const char* window;
  const char* caption;
  const char* status_title;
  const char* report_type;  // none: the device type the user typed
  const char* advanced_title;
  const char* advanced_help;
};

const KindTexts& TextsOf(ComponentKind kind) {
  static const KindTexts kTexts[] = {
      {"frmMachinePNPGeneric", QT_TRANSLATE_NOOP("Machines", "Device Details"),
       QT_TRANSLATE_NOOP("Machines", "Device Status"), nullptr, nullptr, "PartDetailsWindow"},
      {"frmMachineDisk", QT_TRANSLATE_NOOP("Machines", "Disk Properties"), QT_TRANSLATE_NOOP("Machines", "Disk Status"),
       QT_TRANSLATE_NOOP("Machines", "Disk Drive"), QT_TRANSLATE_NOOP("Machines", "Advanced Disk Information"),
       "DiskDrivesAdvanced"},
      {"frmMachineProcessor", QT_TRANSLATE_NOOP("Machines", "Processor Details"),
       QT_TRANSLATE_NOOP("Machines", "Processor Status"), QT_TRANSLATE_NOOP("Machines", "Processor"),
       QT_TRANSLATE_NOOP("Machines", "Advanced Processor Information"), "ProcessorsAdvanced"},
      {"frmMachineNetworkAdapter", QT_TRANSLATE_NOOP("Machines", "Network Adapter Details"),
       QT_TRANSLATE_NOOP("Machines", "Network Adapter Status"), QT_TRANSLATE_NOOP("Machines", "Network Adapter"),
       QT_TRANSLATE_NOOP("Machines", "Advanced Network Adapter Information"), "NetworkAdaptersAdvanced"},
      {"frmMachineVideoController", QT_TRANSLATE_NOOP("Machines", "Video Controller Details"),
       QT_TRANSLATE_NOOP("Machines", "Video Controller Status"), QT_TRANSLATE_NOOP("Machines", "Video Controller"),
       QT_TRANSLATE_NOOP("Machines", "Advanced Video Controller Information"), "VideoControllersAdvanced"},
  };
  return kTexts[static_cast<int>(kind)];
}

// The rows of a kind's Advanced page, in order.
struct AdvancedField {
  enum Editor { kText, kInteger, kUnits, kList };
  const char* caption;
  const char* field;
  Editor editor = kText;
  UnitKind units = UnitKind::kDiskSize;
  const char* list = nullptr;
};

const std::vector<AdvancedField>& AdvancedFields(ComponentKind kind) {
  using F = AdvancedField;
  static const std::vector<AdvancedField> kNone;
  static const std::vector<AdvancedField> kDisk = {
      {QT_TRANSLATE_NOOP("Machines", "Interface Type"), "InterfaceType"},
      {QT_TRANSLATE_NOOP("Machines", "Compression Method"), "CompressionMethod"},
      {QT_TRANSLATE_NOOP("Machines", "Partitions"), "Partitions", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Disk Size"), "DiskSize", F::kUnits, UnitKind::kDiskSize}};
  static const std::vector<AdvancedField> kAdapter = {
      {QT_TRANSLATE_NOOP("Machines", "Adapter Type"), "AdapterType"},
      {QT_TRANSLATE_NOOP("Machines", "MAC Address"), "MACAddress"},
      {QT_TRANSLATE_NOOP("Machines", "Connection Name"), "NetConnectionID"}};
  static const std::vector<AdvancedField> kProcessor = {
      {QT_TRANSLATE_NOOP("Machines", "Processor Type"), "ProcessorType", F::kList, UnitKind::kDiskSize,
       "cxProcessorType"},
      {QT_TRANSLATE_NOOP("Machines", "Architecture"), "Architecture", F::kList, UnitKind::kDiskSize, "cxArchitecture"},
      {QT_TRANSLATE_NOOP("Machines", "Revision"), "Revision", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Address Width"), "AddressWidth", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Clock Speed"), "MaxClockSpeed", F::kUnits, UnitKind::kClockSpeed},
      {QT_TRANSLATE_NOOP("Machines", "External Clock"), "ExtClock", F::kUnits, UnitKind::kClockSpeed},
      {QT_TRANSLATE_NOOP("Machines", "Level 2 Cache Size"), "L2CacheSize", F::kInteger}};
  static const std::vector<AdvancedField> kVideo = {
      {QT_TRANSLATE_NOOP("Machines", "Video Memory"), "AdapterRAM", F::kUnits, UnitKind::kMemory},
      {QT_TRANSLATE_NOOP("Machines", "Color Depth (bits)"), "CurrentBitsPerPixel", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Refresh Rate"), "CurrentRefreshRate", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Horizontal Resolution"), "CurrentHorizontalResolution", F::kInteger},
      {QT_TRANSLATE_NOOP("Machines", "Vertical Resolution"), "CurrentVerticalResolution", F::kInteger}};
  switch (kind) {
    case ComponentKind::kDisk:
      return kDisk;
    case ComponentKind::kNetworkAdapter:
      return kAdapter;
    case ComponentKind::kProcessor:
      return kProcessor;
    case ComponentKind::kVideoController:
      return kVideo;
    case ComponentKind::kGeneric:
      break;
  }
  return kNone;
}

QString ValueText(const data::Value& value) { return value.IsNull() ? QString() : CellText(value); }

}  // namespace

QString AlertStatusText(const data::Value& status) {
  if (status.IsNull()) return {};
  if (status.AsInt32() == 0) return Text("Machines", "OK");
  if (status.AsInt32() == 1) return Text("Machines", "Alert");
  return {};
}

DeviceWindow::DeviceWindow(ComponentKind kind, Desk& desk, MachineInfo& machine, MachineTables& tables, QWidget* parent)
    : InstalledItemWindow(TextsOf(kind).window, desk, parent),
      machine_(machine),
      kind_(kind),
      tables_(tables),
      device_(tables.Devices(), "Id"),
      device_binder_(device_, prompts_, this) {
  if (Typed()) {
    detail_ = std::make_unique<ModelRow>(tables.Typed(kind), "PNPDeviceId");
    detail_binder_ = std::make_unique<RowBinder>(*detail_, prompts_, this);
  }
  pages_->AddPage("pgGeneral", QT_TRANSLATE_NOOP("Machines", "General"), [this] { return GeneralPage(); });
  pages_->AddPage("pgFinancials", QT_TRANSLATE_NOOP("Machines", "Financials"), [this] { return FinancialsPage(); });
  pages_->AddPage("pgAdvanced", QT_TRANSLATE_NOOP("Machines", "Advanced"), [this] { return AdvancedPage(); });
  pages_->AddPage("pgActivity", QT_TRANSLATE_NOOP("Machines", "Activity"), [this] {
    activity_ = new ActivityView(
        desk_, prompts_, "qmPNPDevices", [this] { return DeviceId(); },
        [this] {
          const data::Value description = device_.Get("Description");
          return ItemLink{"qmPNPDevices", DeviceId(), description.IsNull() ? std::string() : description.AsString()};
        });
    return activity_;
  });
  pages_->SetPageVisible(kAdvanced, Typed());
  pages_->SetPageVisible(kActivity, lib::HasAnyModule(*desk.access.CurrentUser().Access,
                                                      lib::ModuleSetOf({contract::TModuleCode::modHelpDesk})));
  connect(pages_, &PagedBody::PageChanged, this, [this](int page) {
    if (page == kActivity) activity_->EnsureLoaded();
  });
}

QWidget* DeviceWindow::GeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  status_group_ = captions_.Group(TextsOf(kind_).status_title);
  auto* status_form = new QFormLayout(status_group_);
  status_ = new QLabel;
  status_->setObjectName("lblStatus");
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Status")), status_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Alert Level")),
                      device_binder_.ValueList("AlertLevel", "cxComponentAlertLevel"));
  layout->addWidget(status_group_);
  auto* details = new QWidget;
  general_form_ = new QFormLayout(details);
  original_machine_ = new QLabel;
  original_machine_->setObjectName("txtOriginalMachine");
  connect(original_machine_, &QLabel::linkActivated, this, [this] {
    const data::Value original = device_.Get("OriginalMachineId");
    if (!original.IsNull()) desk_.openers.Open("qmMachines", original.AsInt32());
  });
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Original Machine")), original_machine_);
  general_form_->addRow(
      captions_.Label(QT_TRANSLATE_NOOP("Machines", "Asset Tag")),
      AssetTagEditor(device_binder_, desk_, prompts_, contract::TAssetTagType::attPart, [this] { return DeviceId(); }));
  custom_type_ = device_binder_.TextList("CustomType", desk_.lists.List("refCustomTypes"), "CustomType");
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Device Type")), custom_type_);
  general_form_->setRowVisible(custom_type_, !Typed());
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Description")),
                        device_binder_.Text("Description"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Make")), device_binder_.Text("Make"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Model")), device_binder_.Text("Model"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Model Number")),
                        device_binder_.Text("ModelNumber"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Serial Number")),
                        device_binder_.Text("SerialNumber"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Barcode")),
                        device_binder_.Text("BarcodeNumber"));
  general_form_->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Notes")), device_binder_.Memo("Notes"));
  layout->addWidget(details, 1);
  ShowRow();
  return Scrolled(page);
}

QWidget* DeviceWindow::FinancialsPage() {
  auto* page = new QWidget;
  AddFinancialEditors(new QFormLayout(page), device_binder_, captions_, desk_);
  device_binder_.Show();
  return Scrolled(page);
}

QWidget* DeviceWindow::AdvancedPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* title = captions_.Label(TextsOf(kind_).advanced_title);
  title->setStyleSheet("font-weight: bold; font-size: 11pt;");
  layout->addWidget(title);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  AddAdvancedEditors(form);
  detail_binder_->Show();
  return page;
}

void DeviceWindow::AddAdvancedEditors(QFormLayout* form) {
  RowBinder& binder = *detail_binder_;
  for (const AdvancedField& field : AdvancedFields(kind_)) {
    QWidget* editor = nullptr;
    switch (field.editor) {
      case AdvancedField::kText:
        editor = binder.Text(field.field);
        break;
      case AdvancedField::kInteger:
        editor = binder.Integer(field.field);
        break;
      case AdvancedField::kList:
        editor = binder.ValueList(field.field, field.list);
        break;
      case AdvancedField::kUnits: {
        ITUnitEdit* units = binder.Units(field.field, field.units);
        if (std::string_view(field.field) == "AdapterRAM") {  // video memory always in MB
          units->Field().Helper().SetAutoExponent(false);
          units->Field().Helper().SetExponent(lib::Power::Mega);
        }
        editor = units;
        break;
      }
    }
    if (std::string_view(field.field) == "InterfaceType")
      captions_.AddHint(editor, QT_TRANSLATE_NOOP("Machines", "The interface type (e.g. IDE)"));
    form->addRow(captions_.Label(field.caption), editor);
  }
}

void DeviceWindow::Open(std::int32_t device) {
  device_.SetKey(device);
  if (detail_) detail_->SetKey(device);
  is_new_item_ = false;
  Present();
}

void DeviceWindow::NewItem() {
  const std::int32_t device = tables_.AppendDevice(kind_, machine_.MachineId());
  device_.SetKey(device);
  if (detail_) detail_->SetKey(device);
  is_new_item_ = true;
  Present();
}

bool DeviceWindow::HasChanges() const {
  return device_.Model().State() != EditState::kBrowse || (detail_ && detail_->Model().State() != EditState::kBrowse);
}

void DeviceWindow::CancelChanges() {
  device_.Model().Cancel();
  if (detail_) detail_->Model().Cancel();
}

void DeviceWindow::PostEdits() {
  if (device_.Model().State() != EditState::kBrowse) device_.Model().Post();
  if (detail_ && detail_->Model().State() != EditState::kBrowse) detail_->Model().Post();
}

void DeviceWindow::BeforePost() {
  KeepDefaultExchange(desk_, device_);
  if (!Typed()) {
    const data::Value type = device_.Get("CustomType");
    if (!type.IsNull()) desk_.services.AddPickListName("refCustomTypes", type.AsString());
  }
}

void DeviceWindow::DeleteItem() { tables_.DeleteComponents({DeviceId()}); }

void DeviceWindow::ShowRow() {
  device_binder_.Show();
  if (detail_binder_) detail_binder_->Show();
  if (status_ != nullptr) status_->setText(AlertStatusText(device_.Get("AlertStatus")));
  if (original_machine_ != nullptr) {
    const data::Value original = device_.Get("OriginalMachineId");
    QString link;
    if (!original.IsNull() && original.AsInt32() != machine_.MachineId()) {
      const std::string name = DeskLookups(desk_.lists).MachineName(original);
      if (!name.empty()) link = "<a href=\"#\">" + QString::fromStdString(name).toHtmlEscaped() + "</a>";
    }
    original_machine_->setText(link);
    general_form_->setRowVisible(original_machine_, !link.isEmpty());
  }
  setWindowTitle(Caption());
}

QString DeviceWindow::Caption() const { return captions_.Tr(TextsOf(kind_).caption); }

QString DeviceWindow::HelpTopic() const {
  return pages_->Current() == kAdvanced && Typed() ? TextsOf(kind_).advanced_help : "PartDetailsWindow";
}

QString DeviceWindow::Report() const {
  const KindTexts& texts = TextsOf(kind_);
  HtmlReport report(Caption());
  const auto line = [&](const char* caption, const QString& value) { report.Line(captions_.Tr(caption), value); };
  const auto field = [&](const char* caption, const RowSource& row, const char* name) {
    line(caption, ValueText(row.Get(name)));
  };
  line(QT_TRANSLATE_NOOP("Machines", "Device Type"),
       texts.report_type != nullptr ? captions_.Tr(texts.report_type) : ValueText(device_.Get("CustomType")));
  field(QT_TRANSLATE_NOOP("Machines", "Description"), device_, "Description");
  field(QT_TRANSLATE_NOOP("Machines", "Asset Tag"), device_, "Tag");
  field(QT_TRANSLATE_NOOP("Machines", "Make"), device_, "Make");
  field(QT_TRANSLATE_NOOP("Machines", "Model"), device_, "Model");
  field(QT_TRANSLATE_NOOP("Machines", "Model Number"), device_, "ModelNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Serial Number"), device_, "SerialNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Barcode"), device_, "BarcodeNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Notes"), device_, "Notes");
  if (original_machine_ != nullptr && !original_machine_->text().isEmpty())
    line(QT_TRANSLATE_NOOP("Machines", "Original Machine"),
         original_machine_->text().remove(QRegularExpression("<[^>]*>")));
  report.Section(captions_.Tr(QT_TRANSLATE_NOOP("Machines", "Financials")));
  line(
      QT_TRANSLATE_NOOP("Machines", "Vendor"),
      QString::fromStdString(LookupText(desk_.lists.List("refVendors"), "Id", device_.Get("VendorId"), "Description")));
  field(QT_TRANSLATE_NOOP("Machines", "Order Number"), device_, "OrderNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Date Acquired"), device_, "DateAcquired");
  line(QT_TRANSLATE_NOOP("Machines", "Payment Type"),
       EditText(EditRepositoryItem("cxPaymentType"), ToQVariant(device_.Get("PaymentType"))));
  field(QT_TRANSLATE_NOOP("Machines", "Payment Amount"), device_, "Cost");
  field(QT_TRANSLATE_NOOP("Machines", "Currency"), device_, "Currency");
  field(QT_TRANSLATE_NOOP("Machines", "Warranty Expiration"), device_, "WarrantyExpires");
  if (detail_) {
    report.Section(captions_.Tr(texts.advanced_title));
    for (const AdvancedField& field : AdvancedFields(kind_)) {
      const data::Value value = detail_->Get(field.field);
      QString shown = ValueText(value);
      if (field.editor == AdvancedField::kUnits) shown = UnitText(field.units, value);
      if (field.editor == AdvancedField::kList) shown = EditText(EditRepositoryItem(field.list), ToQVariant(value));
      line(field.caption, shown);
    }
  }
  return report.Html();
}

}  // namespace vex::client
