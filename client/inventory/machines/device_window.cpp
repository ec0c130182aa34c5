/*
 * Shows one component of a machine in a paged window: general, financial, Advanced and activity
 * pages. It holds two EditedRows, the device row keyed by "Id" and, for a typed kind, the kind's
 * row keyed by "PNPDeviceId". Both rows get the same key on Open and the same new id on NewItem,
 * and they are checked, cancelled and posted together. ShowRow refreshes both binders, the status
 * label and the original-machine row that GeneralPage builds.
 */
#include "client/inventory/machines/device_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "client/inventory/machines/asset_editors.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

namespace {

// A kind's window object name, its caption key and its status group title key.
struct WindowTexts {
  const char* window;
  const char* caption;
  const char* status_title;
};

const WindowTexts& WindowTextsOf(ComponentKind kind) {
  static const WindowTexts kTexts[] = {
      {"frmMachinePNPGeneric", QT_TRANSLATE_NOOP("Machines", "Device Details"),
       QT_TRANSLATE_NOOP("Machines", "Device Status")},
      {"frmMachineDisk", QT_TRANSLATE_NOOP("Machines", "Disk Properties"),
       QT_TRANSLATE_NOOP("Machines", "Disk Status")},
      {"frmMachineProcessor", QT_TRANSLATE_NOOP("Machines", "Processor Details"),
       QT_TRANSLATE_NOOP("Machines", "Processor Status")},
      {"frmMachineNetworkAdapter", QT_TRANSLATE_NOOP("Machines", "Network Adapter Details"),
       QT_TRANSLATE_NOOP("Machines", "Network Adapter Status")},
      {"frmMachineVideoController", QT_TRANSLATE_NOOP("Machines", "Video Controller Details"),
       QT_TRANSLATE_NOOP("Machines", "Video Controller Status")},
  };
  // Indexed by the kind's integer value like TextsOf in device_form.cpp, so the entries keep
  // ComponentKind's order with generic first.
  return kTexts[static_cast<int>(kind)];
}

}  // namespace

// 0 gives "OK" and 1 gives "Alert"; null and any other value, 2 for example, give an empty text.
QString AlertStatusText(const data::Value& status) {
  if (status.IsNull()) return {};
  if (status.AsInt32() == 0) return Text("Machines", "OK");
  if (status.AsInt32() == 1) return Text("Machines", "Alert");
  return {};
}

DeviceWindow::DeviceWindow(ComponentKind kind, Desk& desk, MachineInfo& machine, MachineTables& tables, QWidget* parent)
    : InstalledItemWindow(WindowTextsOf(kind).window, desk, parent),
      machine_(machine),
      kind_(kind),
      tables_(tables),
      device_(tables.Devices(), "Id"),
      device_binder_(device_, prompts_, this) {
  // Only a typed kind gets a kind's row and its binder; the Advanced page's callback dereferences
  // `detail_binder_`, which is why that page is hidden for a generic device.
  if (Typed()) {
    detail_ = std::make_unique<EditedRow>(tables.Typed(kind), "PNPDeviceId");
    detail_binder_ = std::make_unique<RowBinder>(*detail_, prompts_, this);
  }
  // Pages are added in the order of the Page enum, whose values SetPageVisible, PageChanged and
  // HelpTopic use.
  pages_->AddPage("pgGeneral", QT_TRANSLATE_NOOP("Machines", "General"), [this] { return GeneralPage(); });
  pages_->AddPage("pgFinancials", QT_TRANSLATE_NOOP("Machines", "Financials"), [this] { return FinancialsPage(); });
  pages_->AddPage("pgAdvanced", QT_TRANSLATE_NOOP("Machines", "Advanced"),
                  [this] { return vex::client::AdvancedPage(*detail_binder_, captions_, kind_); });
  pages_->AddPage("pgActivity", QT_TRANSLATE_NOOP("Machines", "Activity"), [this] {
    activity_ = new ActivityView(
        desk_, prompts_, "qmPNPDevices", [this] { return DeviceId(); },
        [this] { return MachineItemLink(machine_, "qmPNPDevices", DeviceId(), device_.Get("Description")); });
    return activity_;
  });
  pages_->SetPageVisible(kAdvanced, Typed());
  // The Activity page is shown only when the current user holds the help desk module.
  pages_->SetPageVisible(kActivity, lib::HasAnyModule(*desk.access.CurrentUser().Access,
                                                      lib::ModuleSetOf({contract::TModuleCode::modHelpDesk})));
  // The activity view loads its rows when its page is turned to.
  connect(pages_, &PagedBody::PageChanged, this, [this](int page) {
    if (page == kActivity) activity_->EnsureLoaded();
  });
}

QWidget* DeviceWindow::GeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  status_group_ = captions_.Group(WindowTextsOf(kind_).status_title);
  auto* status_form = new QFormLayout(status_group_);
  status_ = new QLabel;
  status_->setObjectName("lblStatus");
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Status")), status_);
  status_form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Machines", "Alert Level")),
                      device_binder_.ValueList("AlertLevel", "cxComponentAlertLevel"));
  layout->addWidget(status_group_);
  auto* details = new QWidget;
  // `form_` and `status_` exist only once this page is built, so ShowRow and Report check them
  // before use.
  form_ = std::make_unique<DeviceForm>(new QFormLayout(details), device_binder_, captions_, desk_, prompts_, kind_,
                                       [this] { return DeviceId(); }, false);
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

// Both rows take the same key, since the kind's row is keyed by "PNPDeviceId", which equals the
// device id.
void DeviceWindow::Open(std::int32_t device) {
  device_.SetKey(device);
  if (detail_) detail_->SetKey(device);
  is_new_item_ = false;
  Present();
}

void DeviceWindow::NewItem() {
  // MakeDevice returns the new id with the device row and the kind's row; the kind's row is used
  // only when the window has one.
  MachineTables::NewDevice device = tables_.MakeDevice(kind_, machine_.MachineId());
  device_.SetNew(device.id, std::move(device.device));
  if (detail_) detail_->SetNew(device.id, std::move(device.kind));
  is_new_item_ = true;
  Present();
}

// Changes exist if either row has edits; a generic device has only the device row.
bool DeviceWindow::HasChanges() const { return device_.HasEdits() || (detail_ && detail_->HasEdits()); }

void DeviceWindow::CancelChanges() {
  device_.CancelEdits();
  if (detail_) detail_->CancelEdits();
}

// The device first: a new kind's row points at the new device.
void DeviceWindow::PostEdits() {
  device_.PostEdits();
  if (detail_) detail_->PostEdits();
}

void DeviceWindow::BeforePost() { KeepDeviceDefaults(desk_, device_, kind_); }

// Deletes this device through the list call, as a list of one id.
void DeviceWindow::DeleteItem() { tables_.DeleteComponents({DeviceId()}); }

void DeviceWindow::ShowRow() {
  device_binder_.Show();
  if (detail_binder_) detail_binder_->Show();
  if (status_ != nullptr) status_->setText(AlertStatusText(device_.Get("AlertStatus")));
  // Passing this machine's id hides the original-machine row when the device is still on the
  // machine it came from.
  if (form_) form_->ShowOriginalMachine(machine_.MachineId());
  setWindowTitle(Caption());
}

QString DeviceWindow::Caption() const { return captions_.Tr(WindowTextsOf(kind_).caption); }

QString DeviceWindow::HelpTopic() const {
  // The kind's Advanced topic applies only on the Advanced page of a typed kind; every other page
  // uses the general part topic.
  return pages_->Current() == kAdvanced && Typed() ? AdvancedHelpTopic(kind_) : "PartDetailsWindow";
}

QString DeviceWindow::Report() const {
  // The original machine is empty when the General page was never built; a null `detail_` leaves
  // out the Advanced section, and the location stays off by default.
  return DeviceReport(Caption(), captions_, desk_, kind_,
                      {device_, detail_.get(), form_ ? form_->OriginalMachine() : QString()});
}

}  // namespace vex::client
