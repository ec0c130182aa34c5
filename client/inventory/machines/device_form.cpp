/*
 * Builds what a device window shows of a device row: the per-kind texts, the general editors bound
 * through a RowBinder, the kind's Advanced page, the defaults kept before a save, and the HTML
 * report. A ComponentKind picks its texts by its integer value and its Advanced rows from
 * AdvancedFields, so the Advanced page's editors and the report's Advanced lines come from the
 * same list in the same order. DeviceForm keeps the original-machine label: ShowOriginalMachine
 * fills it as a link, and OriginalMachine reads it back without tags for the report.
 */
#include "client/inventory/machines/device_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/html_report.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/session/edit_repository.h"

namespace vex::client {

namespace {

// One kind's device type caption and Advanced page title, both translation keys of "Machines", and
// its help topic; the generic entry is null in all three.
struct KindTexts {
  const char* device_type;
  const char* advanced_title;
  const char* advanced_help;
};

const KindTexts& TextsOf(ComponentKind kind) {
  static const KindTexts kTexts[] = {
      {nullptr, nullptr, nullptr},
      {QT_TRANSLATE_NOOP("Machines", "Disk Drive"), QT_TRANSLATE_NOOP("Machines", "Advanced Disk Information"),
       "DiskDrivesAdvanced"},
      {QT_TRANSLATE_NOOP("Machines", "Processor"), QT_TRANSLATE_NOOP("Machines", "Advanced Processor Information"),
       "ProcessorsAdvanced"},
      {QT_TRANSLATE_NOOP("Machines", "Network Adapter"),
       QT_TRANSLATE_NOOP("Machines", "Advanced Network Adapter Information"), "NetworkAdaptersAdvanced"},
      {QT_TRANSLATE_NOOP("Machines", "Video Controller"),
       QT_TRANSLATE_NOOP("Machines", "Advanced Video Controller Information"), "VideoControllersAdvanced"},
  };
  // The array is indexed by the kind's integer value, so its entries must stay in ComponentKind's
  // order: generic, disk, processor, network adapter, video controller.
  return kTexts[static_cast<int>(kind)];
}

// The rows of a kind's Advanced page, in order.
struct AdvancedField {
  // Which binder editor the page makes and how the report shows the value: kUnits through UnitText
  // with `units`, kList through the edit repository item named by `list`, kText and kInteger as
  // CellText.
  enum Editor { kText, kInteger, kUnits, kList };
  const char* caption;
  const char* field;
  Editor editor = kText;
  // Only kUnits rows read this; the kList rows give kDiskSize only so that they can reach `list`
  // in the aggregate's order.
  UnitKind units = UnitKind::kDiskSize;
  const char* list = nullptr;
};

// Each kind's rows are static lists built once; the generic kind gets the empty list, so its page
// would have no editors and its report no Advanced lines.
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

}  // namespace

// These return translation keys, or for the help topic a plain name, not translated text; callers
// translate through Captions.
const char* DeviceTypeCaption(ComponentKind kind) { return TextsOf(kind).device_type; }
const char* AdvancedTitle(ComponentKind kind) { return TextsOf(kind).advanced_title; }
const char* AdvancedHelpTopic(ComponentKind kind) { return TextsOf(kind).advanced_help; }

// Rows go into `form` in the order of the calls below; the device type row is added only for a
// generic device and the location only when `with_location` is set.
DeviceForm::DeviceForm(QFormLayout* form, RowBinder& binder, Captions& captions, Desk& desk, Prompts& prompts,
                       ComponentKind kind, std::function<std::int32_t()> device_id, bool with_location)
    : form_(form), binder_(binder), desk_(desk), original_machine_(new QLabel) {
  original_machine_->setObjectName("txtOriginalMachine");
  // The id is read when the link is clicked, not when it is shown, so the click follows the row
  // the binder holds then; a null id opens nothing.
  QObject::connect(original_machine_, &QLabel::linkActivated, original_machine_, [this] {
    const data::Value original = binder_.Source().Get("OriginalMachineId");
    if (!original.IsNull()) desk_.openers.Open("qmMachines", original.AsInt32());
  });
  const auto row = [&](const char* caption, QWidget* editor) { form->addRow(captions.Label(caption), editor); };
  row(QT_TRANSLATE_NOOP("Machines", "Original Machine"), original_machine_);
  row(QT_TRANSLATE_NOOP("Machines", "Asset Tag"),
      AssetTagEditor(binder, desk, prompts, contract::TAssetTagType::attPart, std::move(device_id)));
  if (kind == ComponentKind::kGeneric) {
    row(QT_TRANSLATE_NOOP("Machines", "Device Type"),
        binder.TextList("CustomType", desk.lists.List("refCustomTypes"), "CustomType"));
  }
  row(QT_TRANSLATE_NOOP("Machines", "Description"), binder.Text("Description"));
  row(QT_TRANSLATE_NOOP("Machines", "Make"), binder.Text("Make"));
  row(QT_TRANSLATE_NOOP("Machines", "Model"), binder.Text("Model"));
  row(QT_TRANSLATE_NOOP("Machines", "Model Number"), binder.Text("ModelNumber"));
  row(QT_TRANSLATE_NOOP("Machines", "Serial Number"), binder.Text("SerialNumber"));
  row(QT_TRANSLATE_NOOP("Machines", "Barcode"), binder.Text("BarcodeNumber"));
  if (with_location) {
    row(QT_TRANSLATE_NOOP("Machines", "Location"),
        OrganizationEditor(binder, desk, "LocationId", contract::TOrganizationFilter::ogtSite));
  }
  row(QT_TRANSLATE_NOOP("Machines", "Notes"), binder.Memo("Notes"));
}

// The row shows a link only when the id is set, differs from `own_machine`, and the lookup gives a
// name. For example, own machine 7 with original 7 hides the row, while original 3 with name
// "Lab-PC" shows the link "Lab-PC". The name is HTML-escaped so that it is shown as text inside
// the anchor.
void DeviceForm::ShowOriginalMachine(std::int32_t own_machine) {
  const data::Value original = binder_.Source().Get("OriginalMachineId");
  QString link;
  if (!original.IsNull() && original.AsInt32() != own_machine) {
    const std::string name = DeskLookups(desk_.lists).MachineName(original);
    if (!name.empty()) link = "<a href=\"#\">" + QString::fromStdString(name).toHtmlEscaped() + "</a>";
  }
  original_machine_->setText(link);
  form_->setRowVisible(original_machine_, !link.isEmpty());
}

QString DeviceForm::OriginalMachine() const {
  QString shown = original_machine_->text();
  // Removes every tag, so the anchor's markup is dropped and the name is left; the result is empty
  // while the row is hidden.
  return shown.remove(QRegularExpression("<[^>]*>"));
}

// Makes one editor per AdvancedField, in the list's order, under the kind's bold title; the
// stretch after the form keeps the rows at the top of the page.
QWidget* AdvancedPage(RowBinder& binder, Captions& captions, ComponentKind kind) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  QLabel* title = captions.Label(AdvancedTitle(kind));
  title->setStyleSheet("font-weight: bold; font-size: 11pt;");
  layout->addWidget(title);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  for (const AdvancedField& field : AdvancedFields(kind)) {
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
        // Video memory has automatic scaling turned off and its exponent fixed at mega, so it is
        // always shown and typed in MB instead of the unit that fits the size.
        if (std::string_view(field.field) == "AdapterRAM") {  // video memory always in MB
          units->Field().Helper().SetAutoExponent(false);
          units->Field().Helper().SetExponent(lib::Power::Mega);
        }
        editor = units;
        break;
      }
    }
    // InterfaceType is the only field given a hint.
    if (std::string_view(field.field) == "InterfaceType")
      captions.AddHint(editor, QT_TRANSLATE_NOOP("Machines", "The interface type (e.g. IDE)"));
    form->addRow(captions.Label(field.caption), editor);
  }
  // Shows the row once the editors exist, so the new editors hold the row's values at once.
  binder.Show();
  return page;
}

// The currency's exchange default is kept for every kind; only a generic device adds its non-null
// CustomType to "refCustomTypes", the list the generic Device Type editor draws from.
void KeepDeviceDefaults(Desk& desk, const RowSource& device, ComponentKind kind) {
  KeepDefaultExchange(desk, device);
  if (kind != ComponentKind::kGeneric) return;
  const data::Value type = device.Get("CustomType");
  if (!type.IsNull()) desk.services.AddPickListName("refCustomTypes", type.AsString());
}

QString DeviceReport(const QString& title, const Captions& captions, Desk& desk, ComponentKind kind,
                     const DeviceReportRows& rows) {
  const RowSource& device = rows.device;
  HtmlReport report(title);
  // Captions are translation keys; `line` translates them through `captions` before they reach the
  // report.
  const auto line = [&](const char* caption, const QString& value) { report.Line(captions.Tr(caption), value); };
  const auto field = [&](const char* caption, const char* name) { line(caption, CellText(device.Get(name), name)); };
  // Turns an id field into text by looking it up in a desk list and reading that entry's
  // "Description".
  const auto lookup = [&](const char* list, const char* name) {
    return QString::fromStdString(DeskLookups(desk.lists).ListedText(list, device.Get(name), "Description"));
  };
  const char* type = DeviceTypeCaption(kind);
  // A typed kind names its fixed type caption; a generic device, whose caption is null, shows the
  // CustomType the user typed.
  line(QT_TRANSLATE_NOOP("Machines", "Device Type"),
       type != nullptr ? captions.Tr(type) : CellText(device.Get("CustomType")));
  field(QT_TRANSLATE_NOOP("Machines", "Description"), "Description");
  field(QT_TRANSLATE_NOOP("Machines", "Asset Tag"), "Tag");
  field(QT_TRANSLATE_NOOP("Machines", "Make"), "Make");
  field(QT_TRANSLATE_NOOP("Machines", "Model"), "Model");
  field(QT_TRANSLATE_NOOP("Machines", "Model Number"), "ModelNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Serial Number"), "SerialNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Barcode"), "BarcodeNumber");
  if (rows.with_location) line(QT_TRANSLATE_NOOP("Machines", "Location"), lookup("refSites", "LocationId"));
  field(QT_TRANSLATE_NOOP("Machines", "Notes"), "Notes");
  if (!rows.original_machine.isEmpty()) line(QT_TRANSLATE_NOOP("Machines", "Original Machine"), rows.original_machine);
  report.Section(captions.Tr(QT_TRANSLATE_NOOP("Machines", "Financials")));
  line(QT_TRANSLATE_NOOP("Machines", "Vendor"), lookup("refVendors", "VendorId"));
  field(QT_TRANSLATE_NOOP("Machines", "Order Number"), "OrderNumber");
  field(QT_TRANSLATE_NOOP("Machines", "Date Acquired"), "DateAcquired");
  // Payment type is shown as the text of the "cxPaymentType" editor item for the stored value, not
  // as the raw value.
  line(QT_TRANSLATE_NOOP("Machines", "Payment Type"),
       EditText(EditRepositoryItem("cxPaymentType"), ToQVariant(device.Get("PaymentType"))));
  field(QT_TRANSLATE_NOOP("Machines", "Payment Amount"), "Cost");
  field(QT_TRANSLATE_NOOP("Machines", "Currency"), "Currency");
  field(QT_TRANSLATE_NOOP("Machines", "Warranty Expiration"), "WarrantyExpires");
  // The Advanced section is written only when a kind's row is given; a generic device passes null
  // and ends with the financial lines.
  if (rows.detail != nullptr) {
    report.Section(captions.Tr(AdvancedTitle(kind)));
    for (const AdvancedField& advanced : AdvancedFields(kind)) {
      const data::Value value = rows.detail->Get(advanced.field);
      // CellText is the default and is replaced for kUnits rows by UnitText with the row's unit
      // kind (a clock speed in its unit) and for kList rows by the list item's text.
      QString shown = CellText(value);
      if (advanced.editor == AdvancedField::kUnits) shown = UnitText(advanced.units, value);
      if (advanced.editor == AdvancedField::kList)
        shown = EditText(EditRepositoryItem(advanced.list), ToQVariant(value));
      line(advanced.caption, shown);
    }
  }
  return report.Html();
}

}  // namespace vex::client
