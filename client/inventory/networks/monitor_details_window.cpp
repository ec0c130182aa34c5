/*
 * Builds the two-page record window for a monitor's settings and copies them between the fetched
 * row and its editors. ShowItem reads a MonitorSettings from the row into the editors, and Edited
 * gathers the editors back into one. HasChanges compares the two with SameAs, and SaveItem writes
 * only the differing fields before saving. The day combo boxes are refilled on each retranslation
 * and keep the entry chosen in each. Saving or deleting notifies the desk's spkNetworks speaker.
 */
#include "client/inventory/networks/monitor_details_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/inventory/machines/html_report.h"
#include "client/inventory/machines/paged_body.h"
#include "client/inventory/networks/field_text.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// Minutes in a day. A fresh period editor shows this until ShowItem puts in the stored period.
constexpr int kDefaultPeriod = 24 * 60;  // one day
// Upper bound of the thread-limit spin box; its lower bound is 1.
constexpr int kMaxThreads = 100;

// Fetches a monitor by id through GetMonitor and saves changes through the generic UpdateData
// call. Open uses only the fetch half.
RecordOperations MonitorOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetMonitor(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateData(token, delta, code); }};
}

// Shown names of the days, in the same Monday-first order as MonitorSettings::kDays. One index
// therefore serves the check box, the field codes and the report row of a day.
constexpr const char* kDayNames[7] = {
    QT_TRANSLATE_NOOP("Networks", "Monday"),   QT_TRANSLATE_NOOP("Networks", "Tuesday"),
    QT_TRANSLATE_NOOP("Networks", "Wednesday"), QT_TRANSLATE_NOOP("Networks", "Thursday"),
    QT_TRANSLATE_NOOP("Networks", "Friday"),   QT_TRANSLATE_NOOP("Networks", "Saturday"),
    QT_TRANSLATE_NOOP("Networks", "Sunday")};

// Combo box entries. Entry i stands for the stored scan value i + 1, as ShowItem and Edited map
// them, so this order must match DaySchedule's codes 1 to 3.
constexpr const char* kChoices[3] = {QT_TRANSLATE_NOOP("Networks", "at any time"),
                                     QT_TRANSLATE_NOOP("Networks", "during these hours"),
                                     QT_TRANSLATE_NOOP("Networks", "outside these hours")};

// A time editor showing hours and minutes. The settings keep whole hours, so typed minutes are
// dropped when Edited reads the hour.
QTimeEdit* HourEdit(const QString& name) {
  auto* edit = new QTimeEdit;
  edit->setObjectName(name);
  edit->setDisplayFormat("HH:mm");
  return edit;
}

}  // namespace

MonitorDetailsWindow::MonitorDetailsWindow(Desk& desk)
    : RecordWindow("frmMonitorDetails", desk.access, desk.check, "Monitors", MonitorOperations()),
      desk_(desk),
      pages_(new PagedBody(captions_)) {
  pages_->AddPage("pgMonitor", QT_TRANSLATE_NOOP("Networks", "Monitor"), [this] { return MonitorPage(); });
  pages_->AddPage("pgRestrictions", QT_TRANSLATE_NOOP("Networks", "Restrictions"),
                  [this] { return RestrictionsPage(); });
  // Both pages hold settings the window copies in and out.
  pages_->Page(kMonitor);
  // Forcing both pages to be built here sets every editor pointer before ShowItem, Edited,
  // HasChanges or ItemReport dereference them.
  pages_->Page(kRestrictions);
  setCentralWidget(pages_);
  resize(640, 560);
  // The delete action is visible from the start and is wired to DeleteMonitor, which asks before
  // deleting.
  DeleteAction()->setVisible(true);
  connect(DeleteAction(), &QAction::triggered, this, &MonitorDetailsWindow::DeleteMonitor);
  // After each save the spkNetworks speaker is told, so its listeners hear of the change.
  Item().after_save = [this] { desk_.lists.Speaker("spkNetworks").Speak(); };
  pages_->GoTo(kMonitor);
}

// Gives OpenItem the fetch half of MonitorOperations and a factory that makes a window for this
// desk.
MonitorDetailsWindow* MonitorDetailsWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<MonitorDetailsWindow>(desk.access, id, MonitorOperations().fetch,
                                        [&desk] { return new MonitorDetailsWindow(desk); });
}

// Machine name and monitored network are read-only. ShowItem fills them from the row and the
// network list, and Edited never reads them back.
QWidget* MonitorDetailsWindow::MonitorPage() {
  auto* page = new QWidget;
  machine_name_ = new QLineEdit;
  machine_name_->setObjectName("edMachineName");
  machine_name_->setReadOnly(true);
  captions_.AddHint(machine_name_, QT_TRANSLATE_NOOP("Networks", "The name of the machine where the monitor is installed"));
  monitoring_ = new QLineEdit;
  monitoring_->setObjectName("edMonitoring");
  monitoring_->setReadOnly(true);
  captions_.AddHint(monitoring_, QT_TRANSLATE_NOOP("Networks", "The network that is being monitored by this monitor"));
  snapshot_dir_ = new QLineEdit;
  snapshot_dir_->setObjectName("edSnapshotDir");
  audit_network_ = captions_.Text(new QCheckBox, QT_TRANSLATE_NOOP("Networks", "Audit network every"));
  audit_network_->setObjectName("chkAuditNetwork");
  audit_period_ = new DurationEdit(Prompts());
  audit_period_->setObjectName("edAuditPeriod");
  // Holds the one-day default until ShowItem puts in the stored period.
  audit_period_->SetMinutes(kDefaultPeriod);
  auto* period = new QHBoxLayout;
  period->addWidget(audit_network_);
  period->addWidget(audit_period_, 1);
  auto* form = new QFormLayout;
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Monitor name")), machine_name_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Monitoring")), monitoring_);
  form->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Directory to check for snapshot files")), snapshot_dir_);
  form->addRow(period);
  QGroupBox* machines = captions_.Group(QT_TRANSLATE_NOOP("Networks", "Which machines do you want to include in the audit?"));
  scan_new_ = captions_.Text(new QCheckBox, QT_TRANSLATE_NOOP("Networks", "Find new machines"));
  scan_new_->setObjectName("chkScanNew");
  scan_unaudited_ = captions_.Text(new QCheckBox, QT_TRANSLATE_NOOP("Networks", "Audit machines that haven't been audited"));
  scan_unaudited_->setObjectName("chkScanUnaudited");
  scan_existing_ = captions_.Text(new QCheckBox, QT_TRANSLATE_NOOP("Networks", "Scan existing machines for changes"));
  scan_existing_->setObjectName("chkScanExisting");
  auto* choices = new QVBoxLayout(machines);
  // Three independent check boxes, each mapped to one boolean of MonitorSettings.
  for (QCheckBox* box : {scan_new_, scan_unaudited_, scan_existing_}) choices->addWidget(box);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(machines);
  layout->addStretch();
  return page;
}

QWidget* MonitorDetailsWindow::RestrictionsPage() {
  auto* page = new QWidget;
  QGroupBox* days = captions_.Group(QT_TRANSLATE_NOOP("Networks", "Restrict audits to the following days"));
  auto* grid = new QGridLayout(days);
  // One grid row per day in kDays order. Object names are built from the day code: day 0 gives
  // chkMon, cboMon, edMonStart and edMonStop.
  for (std::size_t day = 0; day < days_.size(); ++day) {
    const QString code = MonitorSettings::kDays[day];
    DayEditors& editors = days_[day];
    editors.enabled = captions_.Text(new QCheckBox, kDayNames[day]);
    editors.enabled->setObjectName("chk" + code);
    editors.choice = new QComboBox;
    editors.choice->setObjectName("cbo" + code);
    editors.start = HourEdit("ed" + code + "Start");
    editors.stop = HourEdit("ed" + code + "Stop");
    const int row = static_cast<int>(day);
    grid->addWidget(editors.enabled, row, 0);
    grid->addWidget(editors.choice, row, 1);
    grid->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "start")), row, 2);
    grid->addWidget(editors.start, row, 3);
    grid->addWidget(captions_.Label(QT_TRANSLATE_NOOP("Networks", "stop")), row, 4);
    grid->addWidget(editors.stop, row, 5);
  }
  // Fills the combo boxes just made. It must follow the loop, because FillChoices walks every
  // days_ entry.
  FillChoices();
  QGroupBox* concurrent = captions_.Group(QT_TRANSLATE_NOOP("Networks", "Concurrent Audits"));
  auto* concurrent_layout = new QVBoxLayout(concurrent);
  for (const char* text :
       {QT_TRANSLATE_NOOP("Networks", "The monitor can audit several machines at once, which makes a scan of a large "
                                      "network much shorter."),
        QT_TRANSLATE_NOOP("Networks", "Each audit running at once takes memory and network capacity on the machine "
                                      "of the monitor: raise the limit only as far as that machine allows.")}) {
    QLabel* label = captions_.Label(text);
    label->setWordWrap(true);
    concurrent_layout->addWidget(label);
  }
  thread_max_ = new QSpinBox;
  thread_max_->setObjectName("edThreadMax");
  // The range keeps the saved limit between 1 and kMaxThreads. The spin box clamps a stored value
  // outside it when ShowItem sets it.
  thread_max_->setRange(1, kMaxThreads);
  auto* limit = new QFormLayout;
  limit->addRow(captions_.Label(QT_TRANSLATE_NOOP("Networks", "Audit thread limit")), thread_max_);
  concurrent_layout->addLayout(limit);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(days);
  layout->addWidget(concurrent);
  layout->addStretch();
  return page;
}

// Refills each day's combo box with the current translations and keeps its chosen entry. On the
// first fill currentIndex is -1, which max turns into 0 ("at any time"). The signal blocker stops
// the clear and the refill from reporting index changes.
void MonitorDetailsWindow::FillChoices() {
  for (DayEditors& editors : days_) {
    const int chosen = std::max(editors.choice->currentIndex(), 0);
    const QSignalBlocker quiet(editors.choice);
    editors.choice->clear();
    for (const char* choice : kChoices) editors.choice->addItem(captions_.Tr(choice));
    editors.choice->setCurrentIndex(chosen);
  }
}

void MonitorDetailsWindow::GoTo(Page page) { pages_->GoTo(page); }

QString MonitorDetailsWindow::Caption() const {
  // Shows the machine name once a row is loaded, else the generic title. The row count is checked
  // before the field is read.
  const std::string name = Item().Table().RowCount() > 0 ? TextOf(Item().Get("MachineName")) : std::string();
  return name.empty() ? captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Monitor Details")) : QString::fromStdString(name);
}

// Looks up the description of the row's NetworkId in the refNetworks list, fetching the list under
// a busy text first. It returns an empty text for a null NetworkId or for a network not found.
// Rows with a null Id are skipped.
QString MonitorDetailsWindow::NetworkDescription() {
  ServerList& networks = desk_.lists.List("refNetworks");
  FetchList(captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Getting list of networks")), networks);
  const data::Value& network = Item().Get("NetworkId");
  if (network.IsNull()) return {};
  const ListTableModel& model = networks.Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const data::Value& id = model.Value(row, "Id");
    if (!id.IsNull() && id.AsInt32() == network.AsInt32())
      return QString::fromStdString(TextOf(model.Value(row, "Description")));
  }
  return {};
}

// Copies the stored settings into the editors. A day with scan 0 shows unchecked, with the first
// choice and 00:00 hours. For other days, scan values 1 to 3 pick entries 0 to 2, and out-of-range
// values are clamped, so 5 shows "outside these hours". The start hour is clamped to 0..23. The
// stop hour goes through StopTime, so 24 shows as 23:59.
void MonitorDetailsWindow::ShowItem() {
  const MonitorSettings settings = MonitorSettings::Read(Item());
  machine_name_->setText(QString::fromStdString(TextOf(Item().Get("MachineName"))));
  monitoring_->setText(NetworkDescription());
  snapshot_dir_->setText(QString::fromStdString(settings.snapshot_dir));
  audit_network_->setChecked(settings.audit_network);
  audit_period_->SetMinutes(settings.audit_period);
  scan_new_->setChecked(settings.scan_new);
  scan_unaudited_->setChecked(settings.scan_unaudited);
  scan_existing_->setChecked(settings.scan_existing);
  thread_max_->setValue(settings.thread_max);
  for (std::size_t day = 0; day < days_.size(); ++day) {
    const DaySchedule& schedule = settings.days[day];
    const DayEditors& editors = days_[day];
    const bool enabled = schedule.scan != 0;
    editors.enabled->setChecked(enabled);
    editors.choice->setCurrentIndex(enabled ? std::clamp(schedule.scan, 1, 3) - 1 : 0);
    editors.start->setTime(enabled ? QTime(std::clamp(schedule.start, 0, 23), 0) : QTime(0, 0));
    editors.stop->setTime(enabled ? StopTime(schedule.stop) : QTime(0, 0));
  }
  // Each show returns to the first page and puts focus on the snapshot folder, the first editable
  // field there.
  pages_->GoTo(kMonitor);
  snapshot_dir_->setFocus();
}

// Gathers the editors into settings. An unchecked day gives scan 0; a checked one gives its entry
// plus 1, so "during these hours" gives 2. Hours are taken even for an unchecked day, but WriteTo
// and SameAs ignore them there.
MonitorSettings MonitorDetailsWindow::Edited() const {
  MonitorSettings settings;
  settings.snapshot_dir = snapshot_dir_->text().toStdString();
  settings.audit_network = audit_network_->isChecked();
  settings.audit_period = static_cast<int>(audit_period_->Minutes());
  settings.scan_new = scan_new_->isChecked();
  settings.scan_unaudited = scan_unaudited_->isChecked();
  settings.scan_existing = scan_existing_->isChecked();
  settings.thread_max = thread_max_->value();
  for (std::size_t day = 0; day < days_.size(); ++day) {
    const DayEditors& editors = days_[day];
    settings.days[day] = {editors.enabled->isChecked() ? editors.choice->currentIndex() + 1 : 0,
                          editors.start->time().hour(), StopHour(editors.stop->time())};
  }
  return settings;
}

// Nothing counts as changed before a row is loaded. After that, any difference SameAs finds
// between the editors and the row is a change.
bool MonitorDetailsWindow::HasChanges() const {
  return Item().Table().RowCount() > 0 && !Edited().SameAs(MonitorSettings::Read(Item()));
}

bool MonitorDetailsWindow::SaveItem() {
  // WriteTo sets only the fields that differ from the row, so untouched fields stay as fetched.
  Edited().WriteTo(Item());
  return Item().Save();
}

// Asks with a strong warning through DeleteItem and stops when it returns false. Otherwise the
// spkNetworks speaker is told under RunShowingErrors.
void MonitorDetailsWindow::DeleteMonitor() {
  if (!DeleteItem(captions_.Tr(QT_TRANSLATE_NOOP(
                      "Networks",
                      "Deleting the network monitor from your inventory will prevent it from functioning correctly on "
                      "the machine where it is installed. Are you REALLY sure you want to delete this network monitor "
                      "now?")),
                  captions_.Tr(QT_TRANSLATE_NOOP("Networks", "Deleting network monitor"))))
    return;
  RunShowingErrors(desk_.prompts, [this] {
    desk_.lists.Speaker("spkNetworks").Speak();
    return true;
  });
}

// Builds the printed report from what the editors show now, not from the row, so unsaved edits
// appear. An unchecked audit period prints No, and so does an unchecked day. A checked day prints
// its choice text and both hours.
QString MonitorDetailsWindow::ItemReport() const {
  const auto text = [this](const char* source) { return captions_.Tr(source); };
  const auto yes_no = [&text](bool value) {
    return value ? text(QT_TRANSLATE_NOOP("Networks", "Yes")) : text(QT_TRANSLATE_NOOP("Networks", "No"));
  };
  HtmlReport report(text(QT_TRANSLATE_NOOP("Networks", "Monitor Details")));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Monitor name")), machine_name_->text());
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Monitoring")), monitoring_->text());
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Directory to check for snapshot files")), snapshot_dir_->text());
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Audit network every")),
              audit_network_->isChecked() ? audit_period_->text() : yes_no(false));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Find new machines")), yes_no(scan_new_->isChecked()));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Audit machines that haven't been audited")),
              yes_no(scan_unaudited_->isChecked()));
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Scan existing machines for changes")),
              yes_no(scan_existing_->isChecked()));
  std::vector<QStringList> rows;
  for (std::size_t day = 0; day < days_.size(); ++day) {
    const DayEditors& editors = days_[day];
    rows.push_back({text(kDayNames[day]), editors.enabled->isChecked() ? editors.choice->currentText() : yes_no(false),
                    editors.start->text(), editors.stop->text()});
  }
  report.Table({text(QT_TRANSLATE_NOOP("Networks", "Day")), text(QT_TRANSLATE_NOOP("Networks", "Audits")),
                text(QT_TRANSLATE_NOOP("Networks", "start")), text(QT_TRANSLATE_NOOP("Networks", "stop"))},
               rows);
  report.Line(text(QT_TRANSLATE_NOOP("Networks", "Audit thread limit")), QString::number(thread_max_->value()));
  return report.Html();
}

// Captions are retranslated before FillChoices, so the refilled combo boxes take the new language.
// The base window follows.
void MonitorDetailsWindow::Retranslate() {
  captions_.Retranslate();
  FillChoices();
  RecordWindow::Retranslate();
}

}  // namespace vex::client
