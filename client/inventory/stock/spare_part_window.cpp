/*
 * Builds the record window for a spare part, a device with no machine, for one of several
 * component kinds. A table indexed by the kind gives the window name, the caption and the read and
 * update service calls. When Typed() holds, a second row for the kind is tied to the device by
 * PNPDeviceId and edited on the Advanced page. Install sets MachineId and then saves and closes;
 * each save first runs KeepDeviceDefaults and afterwards rekeys the kind row and speaks
 * "spkParts".
 */
#include "client/inventory/stock/spare_part_window.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "client/inventory/machines/activity_view.h"
#include "client/inventory/machines/asset_editors.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/machines/pickers.h"
#include "client/shell/lists/model_detail.h"
#include "client/shell/windows/busy_action.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

namespace {

using Read = std::unique_ptr<rpc::Binary> (contract::IVexService::*)(const std::string&, std::int32_t,
                                                                     contract::TResultCode&);
using Update = std::unique_ptr<rpc::Binary> (contract::IVexService::*)(const std::string&, const rpc::Binary*,
                                                                       contract::TResultCode&);

// Each kind's window name, caption and pair of calls, in the order of the kinds.
struct SpareKind {
  const char* window;
  const char* caption;
  Read read;
  Update update;
};

// The kind's integer value indexes kKinds directly, so the rows must keep ComponentKind's order.
const SpareKind& SpareKindOf(ComponentKind kind) {
  using S = contract::IVexService;
  static const SpareKind kKinds[] = {
      {"frmSparePNPGeneric", QT_TRANSLATE_NOOP("Stock", "Spare Part Details"), &S::GetPNPDevice, &S::UpdateData},
      {"frmSpareDisk", QT_TRANSLATE_NOOP("Stock", "Disk Details"), &S::GetDisk, &S::UpdateDisks},
      {"frmSpareProcessor", QT_TRANSLATE_NOOP("Stock", "Processor Details"), &S::GetProcessor, &S::UpdateData},
      {"frmSpareNetwork", QT_TRANSLATE_NOOP("Stock", "Network Adapter Details"), &S::GetNetworkAdapter,
       &S::UpdateNetworkAdapters},
      {"frmSpareVideo", QT_TRANSLATE_NOOP("Stock", "Video Controller Details"), &S::GetVideoController, &S::UpdateData},
  };
  return kKinds[static_cast<int>(kind)];
}

RecordOperations SpareOperations(ComponentKind kind) {
  const SpareKind& spare = SpareKindOf(kind);
  // Captures the member pointers by value, so each call goes through (service.*read) or
  // (service.*update) on whichever service it is given.
  return {[read = spare.read](contract::IVexService& service, const std::string& token, std::int32_t id,
                              contract::TResultCode& code) { return (service.*read)(token, id, code); },
          [update = spare.update](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                                  contract::TResultCode& code) { return (service.*update)(token, delta, code); }};
}

std::string DatasetOf(ComponentKind kind) {
  const char* dataset = KindInfo(kind).dataset;
  // An empty dataset name marks the generic kind; its model is then still named, as "PNPDevices".
  return *dataset != '\0' ? dataset : "PNPDevices";  // a generic device has no rows of its kind
}

}  // namespace

SparePartWindow::SparePartWindow(Desk& desk, ComponentKind kind)
    : RecordWindow(SpareKindOf(kind).window, desk.access, desk.check, "PNPDevices", SpareOperations(kind)),
      desk_(desk),
      kind_(kind),
      kind_rows_(DatasetOf(kind)),
      kind_detail_(std::make_unique<ModelDetail>(kind_rows_)),
      row_(Item()),
      kind_row_(kind_rows_, "PNPDeviceId"),
      binder_(row_, Prompts(), this),
      kind_binder_(kind_row_, Prompts(), this),
      pages_(new PagedBody(captions_)),
      install_(new QAction(this)) {
  // The kind rows are attached to the device row as a detail only when Typed() holds.
  if (Typed()) Item().AddDetail(*kind_detail_, "PNPDeviceId");
  Item().before_save = [this] { KeepDeviceDefaults(desk_, row_, kind_); };
  Item().after_save = [this] {
    kind_row_.SetKey(ItemId());  // a new part's id is the server's now
    desk_.lists.Speaker("spkParts").Speak();
  };
  pages_->AddPage("pgDetails", QT_TRANSLATE_NOOP("Stock", "Details"), [this] { return DetailsPage(); });
  pages_->AddPage("pgFinancials", QT_TRANSLATE_NOOP("Stock", "Financials"), [this] { return FinancialsPage(); });
  pages_->AddPage("pgAdvanced", QT_TRANSLATE_NOOP("Stock", "Advanced"),
                  [this] { return vex::client::AdvancedPage(kind_binder_, device_captions_, kind_); });
  pages_->AddPage("pgActivity", QT_TRANSLATE_NOOP("Stock", "Activity"), [this] {
    // The activity view is made only when this page is built. It reads ItemId through lambdas, so
    // it sees the current id even after a new part is saved.
    activity_ = new ActivityView(
        desk_, Prompts(), "qmPNPDevices", [this] { return ItemId(); },
        [this] {
          return ItemLink{"qmPNPDevices", ItemId(), CellText(row_.Get("Description")).toStdString()};
        });
    return activity_;
  });
  // The Advanced page is hidden unless Typed() holds, matching the detail link above.
  pages_->SetPageVisible(kAdvanced, Typed());
  setCentralWidget(pages_);
  install_->setObjectName("actInstall");
  captions_.Add(install_, QT_TRANSLATE_NOOP("Stock", "Install"),
                QT_TRANSLATE_NOOP("Stock", "Install this part in a machine"));
  AddCommand(install_);
  connect(install_, &QAction::triggered, this, &SparePartWindow::Install);
  connect(DeleteAction(), &QAction::triggered, this, &SparePartWindow::DeleteSparePart);
  connect(pages_, &PagedBody::PageChanged, this, &SparePartWindow::PageChanged);
  pages_->GoTo(kDetails);
  resize(900, 580);
}

SparePartWindow::~SparePartWindow() = default;

SparePartWindow* SparePartWindow::Open(Desk& desk, ComponentKind kind, std::int32_t id) {
  return OpenItem<SparePartWindow>(desk.access, id, SpareOperations(kind).fetch,
                                   [&desk, kind] { return new SparePartWindow(desk, kind); });
}

SparePartWindow* SparePartWindow::CreateNew(Desk& desk, ComponentKind kind) {
  return RecordWindow::CreateNew<SparePartWindow>([&desk, kind] {
    auto window = std::make_unique<SparePartWindow>(desk, kind);
    window->LoadShape();
    return window.release();
  });
}

SparePartWindow* SparePartWindow::CreateAsked(Desk& desk) {
  const std::optional<ComponentKind> kind = SelectPartType(desk);
  return kind ? CreateNew(desk, *kind) : nullptr;
}

// The fields of the device and of its kind's row, from the kind's answer for no part.
void SparePartWindow::LoadShape() {
  contract::TResultCode code{};
  // The kind's own read, called through its member pointer with id 0, so only the field lists come
  // back.
  const BinaryAnswer answer = (desk_.access.Service().*SpareKindOf(kind_).read)(desk_.access.Token(), 0, code);
  const data::DataStream stream = DecodedStream(answer);
  const data::Dataset* device = stream.FindDataset("PNPDevices");
  if (!desk_.check(code) || device == nullptr)
    throw ServerError(Text("Stock", "The server refused to describe a spare part.").toStdString());
  shape_ = device->fields;
  // For kinds that are not Typed(), only the device fields are kept, and the kind model is never
  // loaded.
  if (!Typed()) return;
  kind_rows_.Table().LoadFrom(stream);
  kind_rows_.Load(data::Dataset{kind_rows_.Table().Name(), kind_rows_.Table().GetFields(), {}});
}

bool SparePartWindow::CanShow() {
  const data::Value machine = row_.Get("MachineId");
  // A part with no machine is shown in this window.
  if (machine.IsNull()) return true;
  // Installed since the list was read: a component, shown in its machine's window.
  if (desk_.references.open_component)
    desk_.references.open_component(machine.AsInt32(), ItemId(), KindInfo(kind_).device_type);
  return false;
}

QString SparePartWindow::Caption() const {
  const QString description = Item().Table().RowCount() > 0 ? CellText(Item().Get("Description")).trimmed() : QString();
  if (!description.isEmpty()) return description;
  return captions_.Tr(SpareKindOf(kind_).caption);
}

QWidget* SparePartWindow::DetailsPage() {
  auto* page = new QWidget;
  form_ = std::make_unique<DeviceForm>(
      new QFormLayout(page), binder_, device_captions_, desk_, Prompts(), kind_, [this] { return ItemId(); }, true);
  binder_.OnChange("Description", [this] { setWindowTitle(Caption()); });
  binder_.Show();
  form_->ShowOriginalMachine(0);
  return Scrolled(page);
}

QWidget* SparePartWindow::FinancialsPage() {
  auto* page = new QWidget;
  AddFinancialEditors(new QFormLayout(page), binder_, device_captions_, desk_);
  binder_.Show();
  return Scrolled(page);
}

void SparePartWindow::ShowItem() {
  // A Null DeviceType marks a new part that has not been filled yet. Its default values, and for
  // typed kinds a posted kind row with an empty last value, are added only once.
  if (Item().IsNew() && row_.Get("DeviceType").IsNull()) {
    for (const auto& [field, value] : NewDeviceValues(kind_)) Item().Set(field, value);
    if (Typed()) {
      kind_rows_.Append(NewKindRow(kind_rows_, kind_, ItemId(), data::Value()));
      kind_rows_.Post();
    }
  }
  // The kind row is rekeyed on each show, since the id of a new part changes when it is saved.
  kind_row_.SetKey(ItemId());
  binder_.Show();
  kind_binder_.Show();
  if (form_) form_->ShowOriginalMachine(0);
  // Install is offered only for parts without a machine.
  install_->setVisible(row_.Get("MachineId").IsNull());
  const bool help_desk =
      lib::HasAnyModule(*desk_.access.CurrentUser().Access, lib::ModuleSetOf({contract::TModuleCode::modHelpDesk}));
  // Activity is shown only to users with the help desk module, and only for saved parts.
  pages_->SetPageVisible(kActivity, help_desk && !Item().IsNew());
  PageChanged(pages_->Current());
}

void SparePartWindow::PageChanged(int page) {
  DeleteAction()->setVisible(!Item().IsNew() && page != kActivity);
  // The activity list loads the first time its page is visited, not when the window opens.
  if (page == kActivity && activity_ != nullptr) activity_->EnsureLoaded();
}

// The part goes into the machine with its device row; the machine of its kind's row is the device
// row's, which the server reads it from.
void SparePartWindow::Install() {
  const std::optional<std::int32_t> machine = SelectMachine(desk_);
  if (!machine) return;
  Item().Set("MachineId", *machine);
  // Saves through the window's save-and-close action rather than a direct save, so the window
  // closes once the part is installed.
  SaveAndCloseAction()->trigger();
}

void SparePartWindow::DeleteSparePart() {
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Are you sure you want to delete this spare part?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Stock", "Deleting part"))))
    return;
  RunShowingErrors(desk_.prompts, [this] {
    desk_.lists.Speaker("spkParts").Speak();
    return true;
  });
}

QString SparePartWindow::HelpTopic() const {
  // The Advanced page has its own topic for each kind; every other page uses the shared part
  // topic.
  return pages_->Current() == kAdvanced && Typed() ? AdvancedHelpTopic(kind_) : "PartDetailsWindow";
}

void SparePartWindow::Retranslate() {
  captions_.Retranslate();
  device_captions_.Retranslate();
  RecordWindow::Retranslate();
}

QString SparePartWindow::ItemReport() const {
  // The kind row goes to the report only when Typed() holds, and the original machine only once
  // the Details page has built form_.
  return DeviceReport(Caption(), device_captions_, desk_, kind_,
                      {row_, Typed() ? &kind_row_ : nullptr, form_ ? form_->OriginalMachine() : QString(), true});
}

}  // namespace vex::client
