#include "client/inventory/networks/machine_wizard.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/inventory/machines/machine_window.h"
#include "client/inventory/networks/comma_text.h"
#include "client/inventory/networks/scan_network_record.h"
#include "client/inventory/networks/snapshot_import.h"
#include "client/inventory/networks/wizard_buttons.h"
#include "client/inventory/scan/machine_name.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/file_dialogs.h"
#include "client/shell/windows/help_topics.h"
#include "vex/lib/text.h"

namespace vex::client {
namespace {

// An audit from the wizard runs one machine at a time.
constexpr int kAuditThreads = 1;

}  // namespace

MachineWizard::MachineWizard(Desk& desk, ScanWindowSource scan_window, QWidget* parent)
    : QDialog(parent), desk_(desk), scan_window_(std::move(scan_window)), pages_(new QStackedWidget) {
  setObjectName("frmMachineWizard");
  captions_.Add([this](const QString& text) { setWindowTitle(text); }, QT_TRANSLATE_NOOP("Networks", "Machine Wizard"));
  pages_->addWidget(BuildMethodPage());
  pages_->addWidget(BuildSnapshotPage());
  pages_->addWidget(BuildNetworkPage());
  const WizardButtons buttons = LayOutWizard(*this, captions_, pages_);
  next_ = buttons.next;
  ok_ = buttons.ok;
  connect(next_, &QPushButton::clicked, this, &MachineWizard::Next);
  connect(ok_, &QPushButton::clicked, this, &MachineWizard::Ok);
  connect(buttons.help, &QPushButton::clicked, this, [this] {
    static const char* const kTopics[] = {"AddingNewMachines", "Addingamachinefromasnapshotfil", "Auditingamachine"};
    ShowHelpTopic(desk_.access, kTopics[pages_->currentIndex()]);
  });
  resize(520, 400);
}

QWidget* MachineWizard::BuildMethodPage() {
  auto* page = new QWidget;
  page->setObjectName("tsAddMethod");
  heading_ = captions_.Label(QT_TRANSLATE_NOOP("Networks", "How do you want to obtain the new machine's details?"));
  heading_->setObjectName("lblHeading");
  audit_ = captions_.Text(new QRadioButton, QT_TRANSLATE_NOOP("Networks", "Audit a machine on your network"));
  audit_->setObjectName("rbAudit");
  audit_->setChecked(true);
  snapshot_ = captions_.Text(new QRadioButton, QT_TRANSLATE_NOOP("Networks", "Add the machine from a snapshot file"));
  snapshot_->setObjectName("rbSnapshot");
  manual_ = captions_.Text(new QRadioButton, QT_TRANSLATE_NOOP("Networks", "Add the machine manually"));
  manual_->setObjectName("rbManual");
  auto* icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  QLabel* note = captions_.Label(QT_TRANSLATE_NOOP("Networks", "Note: Deskhub can not audit or monitor machines that you add manually"));
  note->setWordWrap(true);
  auto* noted = new QHBoxLayout;
  noted->addWidget(icon);
  noted->addWidget(note, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading_);
  for (QRadioButton* choice : {audit_, snapshot_, manual_}) layout->addWidget(choice);
  layout->addStretch();
  layout->addLayout(noted);
  return page;
}

QWidget* MachineWizard::BuildSnapshotPage() {
  auto* page = new QWidget;
  page->setObjectName("tsSnapshot");
  file_ = new QLineEdit;
  file_->setObjectName("edSnapshotFile");
  auto* browse = new QToolButton;
  browse->setObjectName("btnBrowse");
  browse->setText("...");
  auto* file = new QHBoxLayout;
  file->addWidget(file_, 1);
  file->addWidget(browse);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Please specify the location of the snapshot file to use:")));
  layout->addLayout(file);
  layout->addStretch();
  connect(browse, &QToolButton::clicked, this, &MachineWizard::BrowseSnapshot);
  return page;
}

QWidget* MachineWizard::BuildNetworkPage() {
  auto* page = new QWidget;
  page->setObjectName("tsNetwork");
  ListTableModel& model = desk_.lists.List("refNetworks").Model();
  networks_ = new QListView;
  networks_->setObjectName("lvNetworks");
  networks_->setModel(&model);
  networks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  machine_name_ = new QLineEdit;
  machine_name_->setObjectName("edMachineName");
  auto* form = new QFormLayout;
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Machine Name")), machine_name_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Which network is the machine connected to?")));
  layout->addWidget(networks_, 1);
  layout->addLayout(form);
  return page;
}

void MachineWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) captions_.Retranslate();
  QDialog::changeEvent(event);
}

void MachineWizard::Prepare(Page page, std::optional<std::int32_t> network) {
  network_ = network;
  after_ = After::kNothing;
  heading_->setVisible(network.has_value());
  GoTo(page);
}

int MachineWizard::Execute(std::optional<std::int32_t> network) {
  Prepare(kAddMethod, network);
  return Run();
}

int MachineWizard::ExecuteSnapshot() {
  Prepare(kSnapshot, std::nullopt);
  return Run();
}

// The manual machine's window opens once the wizard is closed.
int MachineWizard::Run() {
  const int result = exec();
  if (after_ == After::kManualMachine) {
    after_ = After::kNothing;
    RunShowingErrors(desk_.prompts, [this] { return MachineWindow::CreateNew(desk_) != nullptr; });
  }
  return result;
}

MachineWizard::Page MachineWizard::CurrentPage() const { return static_cast<Page>(pages_->currentIndex()); }

void MachineWizard::GoTo(Page page) {
  if (page == kNetwork && !EnsureNetworks()) return;
  pages_->setCurrentIndex(page);
  next_->setVisible(page == kAddMethod);
  ok_->setVisible(page != kAddMethod);
  // Enter presses Next on the first page and OK on the others.
  next_->setDefault(page == kAddMethod);
  ok_->setDefault(page != kAddMethod);
  if (page == kNetwork) {
    // The list shows only the networks' descriptions.
    const int column = desk_.lists.List("refNetworks").Model().FieldColumn("Description");
    if (column >= 0) networks_->setModelColumn(column);
  }
}

bool MachineWizard::EnsureNetworks() {
  return RunShowingErrors(desk_.prompts, captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Getting networks")), [this] {
    desk_.lists.List("refNetworks").Require();
    return true;
  });
}

void MachineWizard::Next() {
  if (audit_->isChecked()) {
    if (!EnsureNetworks()) return;
    if (desk_.lists.List("refNetworks").Model().rowCount() == 0)
      NoNetwork();
    else
      GoTo(kNetwork);
  } else if (snapshot_->isChecked()) {
    GoTo(kSnapshot);
  } else {
    after_ = After::kManualMachine;
    accept();
  }
}

void MachineWizard::NoNetwork() {
  ClientSettings& settings = desk_.access.Settings();
  if (settings.ReadBool("Suppress Network Assistant", false)) {
    desk_.prompts.ShowMessage(
        captions_.Tr(QT_TRANSLATE_NOOP("Networks", "You must define a network before you can audit machines remotely")));
    return;
  }
  bool dont_ask = false;
  const bool yes = desk_.prompts.AskAssistant(
      captions_.Tr(QT_TRANSLATE_NOOP("Networks",
                                     "VEX Deskhub has detected that you do not currently have any networks defined in "
                                     "your inventory. Would you like to run the Network Wizard now?")),
      dont_ask);
  settings.WriteBool("Suppress Network Assistant", dont_ask);
  if (yes) desk_.openers.Create("qmNetworks");
}

void MachineWizard::Ok() {
  if (CurrentPage() == kSnapshot)
    ImportSnapshot();
  else if (CurrentPage() == kNetwork)
    AuditMachine();
}

void MachineWizard::BrowseSnapshot() {
  QFileDialog dialog(this);
  dialog.setNameFilter(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "VEX Snapshot Files (*.vxs)")));
  dialog.setDefaultSuffix("vxs");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  dialog.setOptions(dialog.options() | FileDialogOptions(desk_.access.Settings()));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) file_->setText(dialog.selectedFiles().front());
}

void MachineWizard::ImportSnapshot() {
  const QString path = file_->text().trimmed();
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    desk_.prompts.ShowMessage(
        path.isEmpty() ? captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Please specify the snapshot file to import."))
                       : captions_.Tr(QT_TRANSLATE_NOOP("Networks", "No snapshot file was found at %1.")).arg(path));
    return;
  }
  std::unique_ptr<contract::TMachineAudit> audit;
  try {
    audit = ReadSnapshotFor(path.toStdString(), network_);
  } catch (const std::exception& error) {
    qWarning("Snapshot %s refused: %s", qUtf8Printable(path), error.what());
    desk_.prompts.ShowError(captions_.Tr(QT_TRANSLATE_NOOP(
                                "Networks", "%1 cannot be imported: it is not a snapshot file, or it is damaged."))
                                .arg(path));
    return;
  }
  // The file says which machine and network it is for: nothing is posted before the user saw both.
  bool asked = false;
  bool confirmed = false;
  RunShowingErrors(desk_.prompts, [&] {
    auto record = std::make_shared<contract::TMachineAudit>();
    record->Assign(*audit);
    contract::TMachineExistsResult found{};
    if (!desk_.check(desk_.access.Service().MachineExists(desk_.access.Token(), record, found))) return false;
    const bool existing = found == contract::TMachineExistsResult::MACHINE_EXISTS;
    const QString question = SnapshotQuestion(*audit, desk_.lists.List("refNetworks"), existing);
    asked = true;
    confirmed = desk_.prompts.AskConfirm(question);
    return true;
  });
  if (!asked || !confirmed) return;
  accept();
  scan_window_().PostSnapshot(*audit);
}

void MachineWizard::AuditMachine() {
  const QString typed = machine_name_->text().trimmed();
  if (typed.isEmpty()) {
    desk_.prompts.ShowMessage(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "You must enter a Machine UNC")));
    return;
  }
  // Each name goes to a transport on its own: it must be a host name or an address.
  std::string names;
  for (const std::string& item : SplitCommaText(typed.toStdString())) {
    const std::string name(lib::Trim(item));
    if (name.empty()) continue;
    if (!IsMachineName(name)) {
      desk_.prompts.ShowMessage(
          captions_.Tr(QT_TRANSLATE_NOOP("Networks", "\"%1\" is not a machine name: use a host name or an IP address."))
              .arg(QString::fromStdString(name)));
      return;
    }
    names += (names.empty() ? "" : ",") + name;
  }
  const QModelIndex chosen = networks_->currentIndex();
  if (!chosen.isValid()) return;
  const data::Value& id = desk_.lists.List("refNetworks").Model().Value(chosen.row(), "Id");
  if (id.IsNull()) return;
  std::optional<lib::Network> network;
  if (!RunShowingErrors(desk_.prompts, [&] {
        network = LoadScanNetwork(desk_.access, desk_.check, id.AsInt32(), kAuditThreads);
        return network.has_value();
      }))
    return;
  accept();
  scan_window_().AuditMachines(*network, names);
}

}  // namespace vex::client
