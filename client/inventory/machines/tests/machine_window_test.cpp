// The machine windows driven offscreen against vexserverd over HTTP on loopback: this machine as
// the audit agent wrote it, edits on several pages saved in one call, components moved and
// uninstalled with their kinds' rows, an alert handled from its window, and the alert handlers.
#include "client/inventory/machines/machine_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "client/inventory/machines/alert_handlers_window.h"
#include "client/inventory/machines/alert_window.h"
#include "client/inventory/machines/components_page.h"
#include "client/inventory/machines/device_window.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/machines/pickers.h"
#include "client/inventory/machines/software_install_window.h"
#include "client/inventory/machines/software_page.h"
#include "client/inventory/machines/tests/machine_samples.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/lists/wall_clock.h"
#include "client/shell/session/clock_format.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/operation_gate.h"
#include "client/shell/windows/tests/printed_text.h"
#include "client/shell/windows/tests/served_client.h"
#include "client/shell/windows/tests/shown_window.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"

namespace vex::client::testing {
namespace {

using Level = ComponentsPage::Level;

// Fails the test for every box that opens while it lives (and closes the box).
class NoBoxes {
 public:
  NoBoxes() : timer_(new QTimer(qApp)) {
    QObject::connect(timer_, &QTimer::timeout, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      const auto* box = qobject_cast<QMessageBox*>(modal);
      const auto* question = modal->findChild<QLabel*>("txtConfirm");
      ADD_FAILURE() << "unexpected box: "
                    << (box        ? box->text()
                        : question ? question->text()
                                   : modal->objectName())
                           .toStdString();
      modal->close();
    });
    timer_->start(20);
  }
  ~NoBoxes() { delete timer_; }

 private:
  QTimer* timer_;
};

void Freed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class MachineWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new ServedServer;
    target_ = PostAudit(*server_, *SampleAudit("target-pc", 2));
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    snapshot_.reset();
  }

  MachineWindowTest() {
    EXPECT_TRUE(LogonAttempt(client_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false}));
    desk_ = std::make_unique<Desk>(client_.access, check_, prompts_);
    RegisterMachineWindows(*desk_);
  }

  // This machine, audited by the agent and posted once for the suite.
  static std::int32_t ThisMachine() {
    if (!snapshot_) {
      snapshot_ = ThisMachineSnapshot();
      this_machine_ = PostAudit(*server_, *snapshot_);
    }
    return this_machine_;
  }
  std::string Value(const std::string& sql) { return CatalogValue(*server_, sql); }
  // The machine window's disk window on that disk, from its Components page.
  static DeviceWindow& OpenDisk(MachineWindow& window, const std::string& disk) {
    window.GoTo(MachineWindow::kComponents);
    window.Components().OpenDevice(std::stoi(disk), "qmDisks");
    return window.DeviceWindowOf(ComponentKind::kDisk);
  }
  // The size box on the Advanced page of the machine window's disk window on that disk.
  static QLineEdit& DiskSizeBox(MachineWindow& window, const std::string& disk) {
    DeviceWindow& disk_window = OpenDisk(window, disk);
    disk_window.Pages().GoTo(DeviceWindow::kAdvanced);
    auto* size = disk_window.findChild<QLineEdit*>("txtDiskSize");
    if (size == nullptr) qFatal("no disk size box");
    return *size;
  }
  // Saves and closes the machine window's disk window, then the machine window.
  static void SaveDiskAndMachine(MachineWindow& window) {
    window.DeviceWindowOf(ComponentKind::kDisk).Command("actSaveAndClose")->trigger();
    window.SaveAndCloseAction()->trigger();
    Freed();
  }
  // The id of the machine's device of that kind.
  std::string Device(std::int32_t machine, const char* kind) {
    return Value("SELECT Id FROM qmPNPDevices WHERE DeviceType = '" + std::string(kind) + "' AND MachineId = " + std::to_string(machine));
  }
  int Count(const std::string& sql) { return std::stoi(Value(sql)); }

  // A session of a user with the help desk but not the inventory.
  static std::string SessionWithoutInventory() {
    setting::WriteSetting(SettingsFile(WithTrailingSlash(server_->Folder().Path()) + "settings.ini"),
                          service::kInitialPassword, service::testing::kInitialPasswordForTests);
    service::testing::CreateUser(server_->Service(), server_->AdminToken(), "no-inventory",
                                 {contract::TModuleCode::modHelpDesk});
    std::unique_ptr<contract::TUser> session;
    EXPECT_EQ(server_->Service().Logon(contract::TSessionType::stWindows, "no-inventory",
                                       service::testing::kInitialPasswordForTests, 0, session),
              contract::TResultCode::VEX_RESULT_OK);
    return session ? session->AuthenticationCode : std::string();
  }

  static inline ServedServer* server_ = nullptr;
  static inline std::unique_ptr<contract::TMachineAudit> snapshot_;
  static inline std::int32_t this_machine_ = 0;
  static inline std::int32_t target_ = 0;
  ClientDesk client_{server_->Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  ResultCheck check_{prompts_, nullptr};
  std::unique_ptr<Desk> desk_;
};

std::string Of(std::int32_t id) { return std::to_string(id); }

// The window's report as printed: saved as a PDF file (there is no printer), read back as text.
QString Printed(QWidget& window, const std::string& folder) {
  return PrintedText(*window.findChild<QAction*>("actPrint"), QString::fromStdString(folder) + "printed.pdf");
}

// The live rows of a kind on the machine.
std::string KindRows(const char* table, std::int32_t machine) {
  return std::string("SELECT count(*) FROM ") + table +
         " k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId WHERE coalesce(d.IsArchived, 0) = 0 AND d.MachineId = " +
         Of(machine);
}

TEST_F(MachineWindowTest, ShowsThisMachinesProcessorsDisksAdaptersAndSoftware) {
  const std::int32_t machine = ThisMachine();
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle().toStdString(), snapshot_->MachineName);
  window->GoTo(MachineWindow::kComponents);
  ComponentsPage& components = window->Components();
  const struct {
    Level level;
    int audited;
    const char* table;
  } kinds[] = {{Level::kProcessors, snapshot_->Processors->Count(), "qmProcessors"},
               {Level::kDisks, snapshot_->Disks->Count(), "qmDisks"},
               {Level::kNetwork, snapshot_->NetworkAdapters->Count(), "qmNetworkAdapters"}};
  for (const auto& kind : kinds) {
    components.ShowLevel(kind.level);
    EXPECT_EQ(components.Grid(kind.level).Rows().rowCount(), kind.audited) << kind.table;
    EXPECT_EQ(components.Grid(kind.level).Rows().rowCount(), Count(KindRows(kind.table, machine))) << kind.table;
  }
  EXPECT_GT(components.Grid(Level::kProcessors).Rows().rowCount(), 0);
  // A processor's clock in decimal units: 2400 MHz is "2.4 GHz".
  const DetailRows& processors = components.Grid(Level::kProcessors).Rows();
  const data::Value clock = processors.Model().Value(processors.ModelRow(0), "MaxClockSpeed");
  if (!clock.IsNull() && clock.AsInt32() >= 1000) {
    EXPECT_EQ(processors.index(0, 3).data().toString(), QString::number(clock.AsInt32() / 1000.0, 'g', 6) + " GHz");
  }
  window->GoTo(MachineWindow::kSoftware);
  const int installed = window->Software().Grid().Rows().rowCount();
  EXPECT_EQ(installed, snapshot_->Software->Count());
  EXPECT_EQ(installed,
            Count("SELECT count(*) FROM qmMachinesSoftware WHERE IsArchived = 0 AND MachineId = " + Of(machine)));
  window->close();
  Freed();
  EXPECT_FALSE(window);
}

// The list pages open a machine and an installation through the desk's openers, a reference its
// component.
TEST_F(MachineWindowTest, TheOpenersShowTheMachineWithItsComponentOrInstallation) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("opened-pc", 2));
  const std::string disk = Device(machine, "qmDisks");
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  NoBoxes quiet;
  desk_->openers.Open("qmMachines", machine);
  QPointer<MachineWindow> window = MachineWindow::Showing(machine);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "opened-pc");
  desk_->references.Open("qmPNPDevices", std::stoi(disk));
  EXPECT_EQ(MachineWindow::Showing(machine), window) << "the machine's window is used again";
  EXPECT_EQ(window->CurrentPage(), MachineWindow::kComponents);
  EXPECT_TRUE(window->DeviceWindowOf(ComponentKind::kDisk).isVisible());
  EXPECT_EQ(window->DeviceWindowOf(ComponentKind::kDisk).DeviceId(), std::stoi(disk));
  desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
  EXPECT_EQ(window->CurrentPage(), MachineWindow::kSoftware);
  EXPECT_TRUE(window->InstallWindow().isVisible());
  EXPECT_EQ(window->InstallWindow().InstallationId(), std::stoi(program));
  window->close();
  Freed();
  EXPECT_FALSE(window);
}

TEST_F(MachineWindowTest, EditsOnSeveralPagesSaveInOneCallAndReadBack) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("edit-pc", 3));
  const std::string disk = Device(machine, "qmDisks");
  const std::string cpu = Device(machine, "qmProcessors");
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  // General
  Type(window, "txtDescription", "Front desk PC");
  QTest::keyClick(window->findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  // Components: the disk ignored, the processor's cache through its window's Advanced page
  window->GoTo(MachineWindow::kComponents);
  ComponentsPage& components = window->Components();
  components.Grid(Level::kAll).SelectModelRow(window->Tables().DeviceRow(std::stoi(disk)));
  components.SetSelectedAlertLevel(2);
  components.OpenDevice(std::stoi(cpu), "qmProcessors");
  DeviceWindow& processor = window->DeviceWindowOf(ComponentKind::kProcessor);
  ASSERT_TRUE(processor.isVisible());
  processor.Pages().GoTo(DeviceWindow::kAdvanced);
  processor.findChild<QSpinBox*>("spnL2CacheSize")->setValue(4096);
  processor.Command("actSaveAndClose")->trigger();
  EXPECT_FALSE(processor.isVisible());
  // Software
  window->GoTo(MachineWindow::kSoftware);
  window->Software().SelectInstallation(std::stoi(program));
  window->Software().SetSelectedAlertLevel(2);
  EXPECT_TRUE(window->HasChanges());
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window) << "saved and closed";

  EXPECT_EQ(Value("SELECT Description FROM qmMachines WHERE Id = " + Of(machine)), "Front desk PC");
  EXPECT_EQ(Value("SELECT AlertLevel FROM qmPNPDevices WHERE Id = " + disk), "2");
  EXPECT_EQ(Value("SELECT L2CacheSize FROM qmProcessors WHERE PNPDeviceId = " + cpu), "4096");
  EXPECT_EQ(Value("SELECT AlertLevel FROM qmMachinesSoftware WHERE Id = " + program), "2");
  // One call, one transaction: every row written carries its transaction's id.
  EXPECT_EQ(Value("SELECT count(DISTINCT x) FROM (SELECT xmin::text AS x FROM qmMachines WHERE Id = " + Of(machine) +
                  " UNION ALL SELECT xmin::text FROM qmPNPDevices WHERE Id = " + disk +
                  " UNION ALL SELECT xmin::text FROM qmProcessors WHERE PNPDeviceId = " + cpu +
                  " UNION ALL SELECT xmin::text FROM qmMachinesSoftware WHERE Id = " + program + ") written"),
            "1");

  window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->findChild<QLineEdit*>("txtDescription")->text(), "Front desk PC");
  EXPECT_FALSE(window->HasChanges());
  window->close();
  Freed();
}

// Each integer editor holds what its column holds: a smallint's 40000 partitions cannot be typed,
// and an external clock beyond an integer column is refused in its editor, saying so.
TEST_F(MachineWindowTest, IntegerEditorsHoldOnlyWhatTheirColumnsHold) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("range-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  const std::string cpu = Device(machine, "qmProcessors");
  const std::string clock = Value("SELECT coalesce(ExtClock::text, '') FROM qmProcessors WHERE PNPDeviceId = " + cpu);
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  window->GoTo(MachineWindow::kComponents);
  ComponentsPage& components = window->Components();

  components.OpenDevice(std::stoi(disk), "qmDisks");
  DeviceWindow& disk_window = window->DeviceWindowOf(ComponentKind::kDisk);
  disk_window.Pages().GoTo(DeviceWindow::kAdvanced);
  auto* partitions = disk_window.findChild<QSpinBox*>("spnPartitions");
  ASSERT_NE(partitions, nullptr);
  partitions->setFocus();
  partitions->selectAll();
  QTest::keyClicks(partitions, "40000");
  EXPECT_EQ(partitions->maximum(), 32767);
  EXPECT_EQ(partitions->value(), 4000) << "the fifth digit is refused";
  {
    NoBoxes quiet;
    disk_window.Command("actSaveAndClose")->trigger();
  }

  components.OpenDevice(std::stoi(cpu), "qmProcessors");
  DeviceWindow& processor = window->DeviceWindowOf(ComponentKind::kProcessor);
  processor.Pages().GoTo(DeviceWindow::kAdvanced);
  auto* external = processor.findChild<QLineEdit*>("txtExtClock");
  ASSERT_NE(external, nullptr);
  const QString shown = external->text();
  {
    ModalAnswers answers;
    answers.ThenOk();
    Type(&processor, "txtExtClock", "5 PHz");
    QTest::keyClick(external, Qt::Key_Return);
    EXPECT_EQ(answers.Said(), QStringList{"5 PHz is more than this field can hold."});
  }
  EXPECT_EQ(external->text(), "5 PHz") << "kept for the user to correct";
  QTest::keyClick(external, Qt::Key_Escape);
  EXPECT_EQ(external->text(), shown) << "Esc shows the stored value again";
  {
    NoBoxes quiet;
    processor.Command("actSaveAndClose")->trigger();
    window->SaveAndCloseAction()->trigger();
  }
  Freed();
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value("SELECT Partitions FROM qmDisks WHERE PNPDeviceId = " + disk), "4000");
  EXPECT_EQ(Value("SELECT coalesce(ExtClock::text, '') FROM qmProcessors WHERE PNPDeviceId = " + cpu), clock);
}

// A disk size beyond the 64-bit column is refused in its editor, saying so, the size typed kept for
// the user to correct; exabytes are typed and stored.
TEST_F(MachineWindowTest, ADiskSizeBeyondTheColumnIsRefusedAndExabytesAreTaken) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("huge-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  QLineEdit& size = DiskSizeBox(*window, disk);
  const QPointer<QWidget> component = size.window();
  {
    ModalAnswers answers;
    answers.ThenOk();
    size.setFocus();
    Type(component, "txtDiskSize", "9300 PB");
    window->DeviceWindowOf(ComponentKind::kDisk).Command("actSaveAndClose")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"9300 PB is more than this field can hold."});
  }
  EXPECT_EQ(size.text(), "9300 PB") << "kept for the user to correct";
  ASSERT_TRUE(component && component->isVisible()) << "the window stays for the user to correct the size";
  {
    NoBoxes quiet;
    Type(component, "txtDiskSize", "9 EB");
    EXPECT_EQ(size.text(), "9 EB") << "every keystroke is taken";
    QTest::keyClick(&size, Qt::Key_Return);
    EXPECT_EQ(size.text(), "9000 PB");
    SaveDiskAndMachine(*window);
  }
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk), "9000000000000000000");
}

// In French the numeric keypad's "." in a size is the decimal comma, never a size ten times larger.
TEST_F(MachineWindowTest, InFrenchADotTypedInASizeIsTheDecimalComma) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("sized-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  SetLanguage(desk_->access.Settings(), kFrench);
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  QLineEdit& size = DiskSizeBox(*window, disk);
  size.setFocus();
  Type(size.window(), "txtDiskSize", "1.5 Go");
  EXPECT_EQ(size.text().toStdString(), "1.5 Go") << "as typed";
  QTest::keyClick(&size, Qt::Key_Return);
  EXPECT_EQ(size.text().toStdString(), "1,5 Go");
  {
    NoBoxes quiet;
    SaveDiskAndMachine(*window);
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk), "1500000000");
}

// A typed amount or rate is stored as typed, or refused in its box saying why, the text kept for
// the user to correct and nothing stored; never what remains of the keys once some are left out
// ("1.300,50" is no 1.3005, "-1.5" no 1.5). A payment amount takes what its column keeps exactly:
// fifteen significant digits at most, four of them decimals at most; the largest is stored as
// typed, and the machine saved again from what its window read has no conflict. The box shows the
// amount as the language writes money. In French the numeric keypad's "." is the decimal comma,
// and "." groups thousands before a decimal comma; a lone "." before three digits, which reads
// both ways ("1.300" is 1300 or 1,3), is refused saying how to write either. A rate takes the
// significant digits its column keeps: a double precision's fifteen, a real's six.
TEST_F(MachineWindowTest, TypedAmountsAndRatesAreStoredAsTypedOrRefusedSayingWhy) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("paid-pc", 1));
  const QString grouping =
      "\"1.300,50\" is refused: digits are grouped by thousands only before the decimal sign \".\".";
  const QString sign = "\"-1.5\" is refused: this field takes no sign, it holds no negative number.";
  const QString signe = QString::fromUtf8(
      "« -1.5 » est refusé : ce champ ne prend pas de signe, il ne contient aucun "
      "nombre négatif.");
  // No-break blanks inside the quotes keep each number with its quotes wherever the line breaks.
  const QString deux_lectures = QString::fromUtf8(
      "«\u00a01.300\u00a0» est refusé\u00a0: son «\u00a0.\u00a0» peut séparer les milliers ou tenir lieu de "
      "virgule. Écrivez «\u00a01300\u00a0» ou «\u00a01,3\u00a0».");
  const struct {
    Language language;
    const char* field;
    const char* typed;
    const char* shown;  // after Enter, when taken
    QString said;       // the refusal, when refused
    const char* stored;
    bool keypad = false;  // typed on the numeric keypad
  } cases[] = {
      {kEnglish, "Cost", "999999999999999", "999,999,999,999,999.00", {}, "999999999999999.0000"},
      {kEnglish, "Cost", "1,300.50", "1,300.50", {}, "1300.5000"},
      {kEnglish, "Cost", "1.300,50", nullptr, grouping, "1300.5000"},
      {kEnglish, "Cost", "-1.5", nullptr, sign, "1300.5000"},
      {kEnglish, "Cost", "12.34567", nullptr, "\"12.34567\" is refused: this field takes at most 4 decimals.",
       "1300.5000"},
      {kEnglish, "Cost", "999999999999999.9999", nullptr,
       "\"999999999999999.9999\" is refused: this field takes at most 15 significant digits.", "1300.5000"},
      {kEnglish, "ExchangeRate", "1.300,50", nullptr, grouping, "1"},
      {kEnglish, "ExchangeRate", "-1.5", nullptr, sign, "1"},
      {kEnglish, "ExchangeRate", "99999999999999999", nullptr,
       "\"99999999999999999\" is refused: this field takes at most 15 significant digits.", "1"},
      {kEnglish, "ExchangeRate", "999999999999999", "999999999999999", {}, "999999999999999"},
      {kEnglish, "DepreciationRate", "12.3456789", nullptr,
       "\"12.3456789\" is refused: this field takes at most 6 significant digits.", ""},
      {kEnglish, "DepreciationRate", "12.3457", "12.3457", {}, "12.3457"},
      {kFrench, "Cost", "1.300,50", "1\u202f300,50", {}, "1300.5000"},
      {kFrench, "Cost", "-1.5", nullptr, signe, "1300.5000"},
      {kFrench, "Cost", "1.300", nullptr, deux_lectures, "1300.5000"},
      {kFrench, "Cost", "1.300", nullptr, deux_lectures, "1300.5000", true},
      {kFrench, "Cost", "1300.5", "1\u202f300,50", {}, "1300.5000", true},
      {kFrench, "Cost", "1.5", "1,50", {}, "1.5000", true},
      {kFrench, "Cost", "1.300.000", "1\u202f300\u202f000,00", {}, "1300000.0000"},
      {kFrench, "SalvageValue", "-1.5", nullptr, signe, ""},
      {kFrench, "SalvageValue", "0.0001", "0,00", {}, "0.0001", true},
      {kFrench, "ExchangeRate", "1.300,50", "1300,5", {}, "1300.5"},
      {kFrench, "ExchangeRate", "-1.5", nullptr, signe, "1300.5"},
      {kFrench, "ExchangeRate", "1.25", "1,25", {}, "1.25"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(std::string(one.field) + " " + one.typed);
    SetLanguage(desk_->access.Settings(), one.language);
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    window->GoTo(MachineWindow::kFinancials);
    auto* box = window->findChild<QLineEdit*>(QString("txt") + one.field);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, one.typed, one.keypad ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(box->text().toStdString(), one.typed) << "every keystroke stays";
    if (one.said.isEmpty()) {
      NoBoxes quiet;
      QTest::keyClick(box, Qt::Key_Return);
      EXPECT_EQ(box->text().toStdString(), one.shown);
      window->SaveAndCloseAction()->trigger();
    } else {
      ModalAnswers answers;
      answers.ThenOk().ThenOk();
      QTest::keyClick(box, Qt::Key_Return);
      window->SaveAndCloseAction()->trigger();  // the save commits the box, which refuses again
      EXPECT_EQ(answers.Said(), QStringList({one.said, one.said}));
      EXPECT_EQ(box->text().toStdString(), one.typed) << "kept for the user to correct";
      ASSERT_TRUE(window) << "the window stays";
      QTest::keyClick(box, Qt::Key_Escape);
      NoBoxes quiet;
      window->SaveAndCloseAction()->trigger();
    }
    Freed();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(
        Value(std::string("SELECT coalesce(") + one.field + "::text, '') FROM qmMachines WHERE Id = " + Of(machine)),
        one.stored);
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
}

// A box whose entry ends as it began writes nothing, whatever its shown digits hide of the value
// held: an amount of four decimals shown with two, a key typed and taken back; a size shown
// rounded to its unit, typed again as it showed.
TEST_F(MachineWindowTest, AnEntryThatEndsAsItBeganWritesNothing) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("retyped-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  Value("UPDATE qmMachines SET Cost = 12.3456 WHERE Id = " + Of(machine) + " RETURNING Id");
  Value("UPDATE qmDisks SET DiskSize = 1230000001 WHERE PNPDeviceId = " + disk + " RETURNING PNPDeviceId");
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  window->GoTo(MachineWindow::kFinancials);
  auto* cost = window->findChild<QLineEdit*>("txtCost");
  ASSERT_NE(cost, nullptr);
  EXPECT_EQ(cost->text(), "12.35");
  cost->setFocus();
  QTest::keyClick(cost, Qt::Key_End);
  QTest::keyClick(cost, Qt::Key_7);
  QTest::keyClick(cost, Qt::Key_Backspace);
  QTest::keyClick(cost, Qt::Key_Tab);
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window) << "closed";
  EXPECT_EQ(Value("SELECT Cost FROM qmMachines WHERE Id = " + Of(machine)), "12.3456");

  window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  QLineEdit& size = DiskSizeBox(*window, disk);
  const QString shown = size.text();
  EXPECT_EQ(shown, "1.23 GB");
  size.setFocus();
  Type(size.window(), "txtDiskSize", shown);
  SaveDiskAndMachine(*window);
  ASSERT_FALSE(window) << "closed";
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk), "1230000001");
}

// A size refused in its box says why, as a box without a unit does: the sign, the decimals, the
// grouping; in French "1.555 Go", whose "." might group thousands, is refused for its decimals, as
// the box takes no third one.
TEST_F(MachineWindowTest, ARefusedSizeSaysWhy) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("refused-size-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  const std::string stored = Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk);
  const struct {
    Language language;
    const char* typed;
    QString said;
  } cases[] = {
      {kEnglish, "-1 GB", "\"-1 GB\" is refused: this field takes no sign, it holds no negative number."},
      {kEnglish, "1.555 GB", "\"1.555 GB\" is refused: this field takes at most 2 decimals."},
      {kEnglish, "1,5 GB",
       "\"1,5 GB\" is refused: digits are grouped by thousands only before the decimal sign \".\"."},
      {kEnglish, "GB", "\"GB\" is not a number."},
      {kFrench, "1.555 Go", QString::fromUtf8("« 1.555 Go » est refusé : ce champ prend au plus 2 décimales.")},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.typed);
    SetLanguage(desk_->access.Settings(), one.language);
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    QLineEdit& size = DiskSizeBox(*window, disk);
    size.setFocus();
    {
      ModalAnswers answers;
      answers.ThenOk();
      Type(size.window(), "txtDiskSize", one.typed);
      QTest::keyClick(&size, Qt::Key_Return);
      EXPECT_EQ(answers.Said(), QStringList{one.said});
    }
    EXPECT_EQ(size.text().toStdString(), one.typed) << "kept for the user to correct";
    QTest::keyClick(&size, Qt::Key_Escape);
    {
      NoBoxes quiet;
      SaveDiskAndMachine(*window);
    }
    ASSERT_FALSE(window) << "saved and closed";
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk), stored);
}

// In French a size whose lone "." may group thousands is refused naming forms that keep the unit
// typed: a disk of 500 Mo typed "1.500 Go" is told "1500 Go" or "1,5 Go", never a bare "1500"
// that the box reads in the unit it shows (1500 Mo); typed as told, it is stored so.
TEST_F(MachineWindowTest, AFrenchSizeThatReadsTwoWaysIsToldWithItsUnit) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("two-readings-size-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  Value("UPDATE qmDisks SET DiskSize = 500000000 WHERE PNPDeviceId = " + disk + " RETURNING PNPDeviceId");
  SetLanguage(desk_->access.Settings(), kFrench);
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  QLineEdit& size = DiskSizeBox(*window, disk);
  EXPECT_EQ(size.text(), "500 Mo");
  size.setFocus();
  {
    ModalAnswers answers;
    answers.ThenOk();
    Type(size.window(), "txtDiskSize", "1.500 Go");
    QTest::keyClick(&size, Qt::Key_Return);
    EXPECT_EQ(answers.Said(), QStringList{QString::fromUtf8(
                                  "«\u00a01.500 Go\u00a0» est refusé\u00a0: son «\u00a0.\u00a0» peut séparer les "
                                  "milliers ou tenir lieu de virgule. Écrivez «\u00a01500 Go\u00a0» ou "
                                  "«\u00a01,5 Go\u00a0».")});
  }
  NoBoxes quiet;
  Type(size.window(), "txtDiskSize", "1500 Go");
  QTest::keyClick(&size, Qt::Key_Return);
  EXPECT_EQ(size.text(), "1,5 To");
  SaveDiskAndMachine(*window);
  SetLanguage(desk_->access.Settings(), kEnglish);
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks WHERE PNPDeviceId = " + disk), "1500000000000");
}

// Dates typed on a machine's Financials as the boxes show dates in the language, or in ISO form,
// are stored: Date Acquired left with Tab, Warranty Expiration saved while still being typed in.
TEST_F(MachineWindowTest, DatesTypedOnTheFinancialsAreStored) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("dated-pc", 1));
  NoBoxes quiet;
  const struct {
    Language language;
    const char* acquired;
    const char* warranty;
    const char* stored;
  } cases[] = {
      {kEnglish, "2026-11-02", "24 Dec 2028", "2026-11-02 2028-12-24"},
      {kEnglish, "3 nov 2026", "20281225", "2026-11-03 2028-12-25"},
      {kFrench, "04/11/2026", "26/12/2028", "2026-11-04 2028-12-26"},
      {kFrench, "05.11.2026", "2028-12-27", "2026-11-05 2028-12-27"},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(std::string(one.acquired) + " " + one.warranty);
    SetLanguage(desk_->access.Settings(), one.language);
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    window->GoTo(MachineWindow::kFinancials);
    auto* acquired = window->findChild<QWidget*>("datDateAcquired");
    auto* warranty = window->findChild<QWidget*>("datWarrantyExpires");
    ASSERT_TRUE(acquired && warranty);
    for (auto [box, typed] : {std::pair{acquired, one.acquired}, std::pair{warranty, one.warranty}}) {
      box->setFocus();
      QMetaObject::invokeMethod(box, "selectAll");
      TypeInto(*box, typed);
      if (box == acquired) QTest::keyClick(box, Qt::Key_Tab);
    }
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(
        Value("SELECT DateAcquired::date || ' ' || WarrantyExpires::date FROM qmMachines WHERE Id = " + Of(machine)),
        one.stored);
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
}

// On the day the zone's clock changes (Beirut skips that midnight, Paris an hour of that night), a
// date typed on the Financials and one picked in the calendar are stored as they are and shown again
// when the machine opens.
TEST_F(MachineWindowTest, FinancialsDatesOnTheDayTheClockChangesAreStoredAndShownAgain) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("clock-change-pc", 1));
  const QDate day(2026, 3, 29);
  NoBoxes quiet;
  for (const char* zone : {"Asia/Beirut", "Europe/Paris"}) {
    SCOPED_TRACE(zone);
    const LocalZone local(zone);
    Value("UPDATE qmMachines SET DateAcquired = NULL, WarrantyExpires = '2028-12-24' WHERE Id = " + Of(machine) +
          " RETURNING Id");
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    window->GoTo(MachineWindow::kFinancials);
    auto* acquired = window->findChild<DateBox*>("datDateAcquired");
    auto* warranty = window->findChild<DateBox*>("datWarrantyExpires");
    ASSERT_TRUE(acquired && warranty);
    acquired->setFocus();
    QTest::keyClicks(acquired, "29/03/2026");
    QTest::keyClick(acquired, Qt::Key_Tab);
    PickInCalendar(*warranty, day);
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(Value("SELECT to_char(DateAcquired, 'YYYY-MM-DD HH24:MI') || ' ' || to_char(WarrantyExpires, "
                    "'YYYY-MM-DD HH24:MI') FROM qmMachines WHERE Id = " +
                    Of(machine)),
              "2026-03-29 00:00 2026-03-29 00:00");

    window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    window->GoTo(MachineWindow::kFinancials);
    for (const char* box : {"datDateAcquired", "datWarrantyExpires"}) {
      const auto* shown = window->findChild<DateBox*>(box);
      EXPECT_EQ(shown->Value(), WallClock(day)) << box;
      EXPECT_EQ(shown->text(), QLocale().toString(day, ShortDateFormat())) << box;
    }
    delete window.data();
  }
}

// A date the box cannot read is refused where it was typed, saying so, when the box is left (the
// focus staying); left again as it is, it goes without a word, and the window's save says so again
// and stops. The text stays and the date stored stays, never saved as no date.
TEST_F(MachineWindowTest, ADateTheBoxCannotReadIsRefusedAndTheStoredDateStays) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("undated-pc", 1));
  Value("UPDATE qmMachines SET WarrantyExpires = '2028-12-24' WHERE Id = " + Of(machine) + " RETURNING Id");
  for (const char* typed : {"24Dec2028", "31/02/2028", "tomorrow"}) {
    SCOPED_TRACE(typed);
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    window->GoTo(MachineWindow::kFinancials);
    auto* warranty = window->findChild<QWidget*>("datWarrantyExpires");
    warranty->setFocus();
    QMetaObject::invokeMethod(warranty, "selectAll");
    TypeInto(*warranty, typed);
    ModalAnswers answers;
    answers.ThenOk().ThenOk();
    QTest::keyClick(warranty, Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), warranty) << "the focus stays";
    QTest::keyClick(warranty, Qt::Key_Tab);
    EXPECT_NE(window->focusWidget(), warranty) << "told once, the user may go on";
    EXPECT_EQ(answers.Said().size(), 1);
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_TRUE(window) << "the window stays";
    EXPECT_EQ(answers.Pending(), 0u);
    for (const QString& said : answers.Said())
      EXPECT_TRUE(said.startsWith(QString(typed) + " is not a date. Type a date such as ")) << said.toStdString();
    EXPECT_EQ(warranty->property("text").toString(), typed) << "the text stays to be corrected";
    EXPECT_EQ(Value("SELECT WarrantyExpires::date FROM qmMachines WHERE Id = " + Of(machine)), "2028-12-24");
    delete window.data();
  }
}

// Money prints with two decimals and a rate with every digit it holds, never rounded.
TEST_F(MachineWindowTest, ThePrintedReportKeepsMoneyAndRatesWhole) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("priced-pc", 1));
  Value("UPDATE qmMachines SET Cost = 12345.67, ExchangeRate = 1.23456789 WHERE Id = " + Of(machine) + " RETURNING Id");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString printed = Printed(*window, client_.Folder());
  QLocale::setDefault(before);
  EXPECT_TRUE(printed.contains("12,345.67")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("1.23456789")) << printed.toStdString();
  window->close();
  Freed();
}

// A link as the new task or help call gets it: its references, then the customer.
std::string Described(const ItemLink& about) {
  std::string text;
  const std::unique_ptr<contract::TReferences> references = ReferencesOf(about);
  for (int i = 0; i < references->Count(); ++i) {
    const contract::TReference& reference = *references->GetItem(i);
    text += reference.RefType + " " + std::to_string(reference.RefId) + " " + reference.Description +
            (reference.Reciprocal ? " both ways" : "") + "; ";
  }
  return text + "customer " + about.customer_type + " " + std::to_string(about.customer_id);
}

// New Task and New Helpcall refer to the machine, or to the component or installation and its
// machine, and carry the machine's customer.
TEST_F(MachineWindowTest, NewTasksAndHelpcallsReferToTheItemItsMachineAndCustomer) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("served-pc", 1));
  const std::string customer = Value("INSERT INTO qmContacts (FileAs, IsCustomer) VALUES ('Jo', 1) RETURNING Id");
  Value("UPDATE qmMachines SET CustomerId = " + customer + ", CustomerType = 'qmContacts' WHERE Id = " + Of(machine) +
        " RETURNING Id");
  const std::string disk = Device(machine, "qmDisks");
  const std::string disk_name = Value("SELECT Description FROM qmPNPDevices WHERE Id = " + disk);
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  const std::string program_name = Value("SELECT Description FROM qmMachinesSoftware WHERE Id = " + program);
  std::vector<std::string> made;
  for (const std::string kind : {"qmTasks", "qmHelpcalls"}) {
    desk_->openers.Register(
        kind, {.create_for = [&made, kind](const ItemLink& about) { made.push_back(kind + ": " + Described(about)); }});
  }
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  window->Activity().NewHelpcallAction()->trigger();
  DeviceWindow& device = OpenDisk(*window, disk);
  device.Pages().GoTo(DeviceWindow::kActivity);
  device.findChild<QAction*>("actNewTask")->trigger();
  device.close();
  desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
  SoftwareInstallWindow& installation = window->InstallWindow();
  installation.Pages().GoTo(SoftwareInstallWindow::kHistory);
  installation.findChild<QAction*>("actNewHelpcall")->trigger();
  installation.close();

  const std::string of_machine = "qmMachines " + Of(machine) + " served-pc both ways; ";
  const std::string of_customer = "customer qmContacts " + customer;
  EXPECT_EQ(made, (std::vector<std::string>{
                      "qmHelpcalls: " + of_machine + of_customer,
                      "qmTasks: qmPNPDevices " + disk + " " + disk_name + " both ways; " + of_machine + of_customer,
                      "qmHelpcalls: qmMachinesSoftware " + program + " " + program_name + " both ways; " + of_machine +
                          of_customer}));
  window->close();
  Freed();
}

// Cancel of a component or installation window (F10, Esc) drops its edits, asking first when
// there are any.
TEST_F(MachineWindowTest, CancelAndEscCloseItemWindowsWithoutTheirEdits) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("cancel-pc", 1));
  const std::string cpu = Device(machine, "qmProcessors");
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  window->GoTo(MachineWindow::kComponents);
  window->Components().OpenDevice(std::stoi(cpu), "qmProcessors");
  DeviceWindow& processor = window->DeviceWindowOf(ComponentKind::kProcessor);
  QAction* cancel = processor.Command("actAbortAndClose");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(processor.findChild<QToolBar*>("barMain")->actions().contains(cancel));
  EXPECT_TRUE(processor.menuBar()->actions().front()->menu()->actions().contains(cancel)) << "in the File menu";
  EXPECT_EQ(cancel->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Escape)}));
  const QString before = processor.findChild<QLineEdit*>("txtDescription")->text();
  Type(&processor, "txtDescription", "Renamed");
  QTest::keyClick(processor.findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  ASSERT_TRUE(processor.HasChanges());
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    cancel->trigger();
    EXPECT_EQ(answers.Said(),
              QStringList{"Are you sure you wish to cancel any changes that you've made and close this dialog."});
  }
  EXPECT_FALSE(processor.isVisible());
  EXPECT_FALSE(processor.HasChanges());
  const ListTableModel& devices = window->Tables().Devices();
  EXPECT_EQ(devices.Value(window->Tables().DeviceRow(std::stoi(cpu)), "Description").AsString(), before.toStdString());

  desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
  SoftwareInstallWindow& installation = window->InstallWindow();
  {
    NoBoxes quiet;  // nothing changed: nothing to ask
    installation.Command("actAbortAndClose")->trigger();
  }
  EXPECT_FALSE(installation.isVisible());
  window->close();
  Freed();
  EXPECT_FALSE(window);
}

// An installation's printed report holds its activity though its History page was never shown,
// as the page lists it: newest first, each row's type in words.
TEST_F(MachineWindowTest, TheInstallationsActivityPrintsUnvisitedAsItsPageListsIt) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("history-pc", 1));
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  const std::string task = Value(
      "INSERT INTO qmTasks (Description, StartDate, OwnerId) SELECT 'Licence renewal', '2025-03-01', min(ProfileId) "
      "FROM qmUserConfigs RETURNING Id");
  const std::string call = Value(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES ('2024-03-01', 'Will not start', 1, 3) "
      "RETURNING Id");
  for (const auto& [id, type] : {std::pair{task, "qmTasks"}, std::pair{call, "qmHelpcalls"}})
    Value("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + program +
          ", 'qmMachinesSoftware', " + id + ", '" + type + "') RETURNING Id");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
  SoftwareInstallWindow& installation = window->InstallWindow();
  ASSERT_EQ(installation.Pages().Built(SoftwareInstallWindow::kHistory), nullptr);
  const QString printed = Printed(installation, client_.Folder());
  EXPECT_TRUE(printed.contains("Activity History")) << printed.toStdString();
  const QRegularExpression rows("Task +Licence renewal.*\\n.*Helpcall +Will not start");
  EXPECT_TRUE(printed.contains(rows)) << printed.toStdString();
  EXPECT_FALSE(printed.contains("qmTasks") || printed.contains("qmHelpcalls")) << printed.toStdString();
  installation.Pages().GoTo(SoftwareInstallWindow::kHistory);
  const DetailRows& history = installation.findChild<DetailGrid*>("vwActivity")->Rows();
  ASSERT_EQ(history.rowCount(), 2);
  EXPECT_EQ(history.index(0, 0).data().toString(), "Task");
  EXPECT_EQ(history.index(0, 1).data().toString(), "Licence renewal");
  EXPECT_EQ(history.index(1, 0).data().toString(), "Helpcall");
  EXPECT_EQ(history.index(1, 1).data().toString(), "Will not start");
  installation.close();
  window->close();
  Freed();
}

// Every record printout ends with the moment it was printed: the machine's, and those of its
// component and installation windows.
TEST_F(MachineWindowTest, EveryItemPrintoutEndsWithWhenItWasPrinted) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("printed-pc", 1));
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  const struct {
    const char* kind;
    std::function<QWidget&()> open;
  } printouts[] = {
      {"machine", [&]() -> QWidget& { return *window; }},
      {"disk", [&]() -> QWidget& { return OpenDisk(*window, Device(machine, "qmDisks")); }},
      {"processor",
       [&]() -> QWidget& {
         window->Components().OpenDevice(std::stoi(Device(machine, "qmProcessors")), "qmProcessors");
         return window->DeviceWindowOf(ComponentKind::kProcessor);
       }},
      {"installation",
       [&]() -> QWidget& {
         desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
         return window->InstallWindow();
       }},
  };
  for (const auto& printout : printouts) {
    QWidget& shown = printout.open();
    const QString printed = Printed(shown, client_.Folder());
    EXPECT_TRUE(LastLine(printed).startsWith("Printed ")) << printout.kind << ":\n" << printed.toStdString();
    if (&shown != window) shown.close();
  }
  window->close();
  Freed();
}

// A machine printed as soon as its window opens prints its vendor, whose list only the Financials
// page had read.
TEST_F(MachineWindowTest, AMachinePrintedAsSoonAsItOpensNamesItsVendor) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("vendor-pc", 1));
  const std::string vendor = Value(
      "INSERT INTO qmOrganizations (OwnerId, IsVendor, Description) VALUES ((SELECT min(Id) FROM qmUsers), 1, "
      "'Acme') RETURNING Id");
  Value("UPDATE qmMachines SET VendorId = " + vendor + " WHERE Id = " + Of(machine) + " RETURNING Id");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  const QString printed = Printed(*window, client_.Folder());
  EXPECT_TRUE(printed.contains(QRegularExpression("Vendor +Acme"))) << printed.toStdString();
  window->close();
  Freed();
}

// The machine's report in French: its headings, and the moment it was printed in French's form.
TEST_F(MachineWindowTest, TheFrenchReportIsFrenchThroughout) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("french-pc", 1));
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  const QString printed = Printed(*window, client_.Folder());
  const QLocale dates;  // the program's while it speaks French
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  for (const char* heading :
       {"Périphériques Plug and Play", "Désignation", "Disponibilité", "Connectable à chaud", "Logiciels installés"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(heading))) << heading << "\n" << printed.toStdString();
  EXPECT_EQ(dates.language(), QLocale::French);
  const QString today = dates.toString(QDate::currentDate(), QLocale::ShortFormat);
  EXPECT_TRUE(LastLine(printed).startsWith(QString::fromUtf8("Imprimé le ") + today)) << printed.toStdString();
  window->close();
  Freed();
}

// The activity of a component and of an installation shows each date whole, its time included.
TEST_F(MachineWindowTest, ActivityDatesShowWhole) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("dated-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
  const std::string call = Value(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES ('2026-12-15 04:46:59', 'Noisy', 1, 3) "
      "RETURNING Id");
  for (const auto& [item, type] : {std::pair{disk, "qmPNPDevices"}, std::pair{program, "qmMachinesSoftware"}})
    Value("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + item + ", '" + type + "', " + call +
          ", 'qmHelpcalls') RETURNING Id");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  DeviceWindow& component = OpenDisk(*window, disk);
  component.Pages().GoTo(DeviceWindow::kActivity);
  desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
  SoftwareInstallWindow& installation = window->InstallWindow();
  installation.Pages().GoTo(SoftwareInstallWindow::kHistory);
  for (QWidget* shown : std::initializer_list<QWidget*>{&component, &installation}) {
    auto* grid = shown->findChild<DetailGrid*>("vwActivity");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Rows().rowCount(), 1) << shown->objectName().toStdString();
    const QString date = grid->Rows().index(0, 2).data().toString();
    ASSERT_TRUE(date.contains("46")) << date.toStdString();
    // What the cell asks for, as the grid measures it: its delegate's size and the grid line.
    QStyleOptionViewItem cell;
    cell.initFrom(grid->viewport());
    const int needed = grid->itemDelegate()->sizeHint(cell, grid->Rows().index(0, 2)).width() + 1;
    EXPECT_LE(needed, grid->columnWidth(2)) << date.toStdString() << " in " << shown->objectName().toStdString();
  }
  installation.close();
  component.close();
  window->close();
  Freed();
}

// Save and Close from the toolbar takes no focus: the field still being typed in is saved too,
// in the machine window as in a component window.
TEST_F(MachineWindowTest, TheFieldBeingTypedInIsSavedWithoutLeavingIt) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("typed-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  DeviceWindow& component = OpenDisk(*window, disk);
  auto* serial = component.findChild<QLineEdit*>("txtSerialNumber");
  serial->setFocus();
  QTest::keyClicks(serial, "SN-7");
  component.Command("actSaveAndClose")->trigger();
  EXPECT_FALSE(component.isVisible());
  window->GoTo(MachineWindow::kGeneral);
  auto* model_number = window->findChild<QLineEdit*>("txtModelNumber");
  model_number->setFocus();
  QTest::keyClicks(model_number, "MN-42");
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value("SELECT ModelNumber FROM qmMachines WHERE Id = " + Of(machine)), "MN-42");
  EXPECT_EQ(Value("SELECT SerialNumber FROM qmPNPDevices WHERE Id = " + disk), "SN-7");
}

// Two component windows of different kinds open at once: the edit refused in one is dropped and
// the edit kept in the other is saved, each on its own row.
TEST_F(MachineWindowTest, ComponentWindowsOfTwoKindsKeepTheirOwnEdits) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("two-kinds-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  const std::string cpu = Device(machine, "qmProcessors");
  const std::string description = "SELECT coalesce(Description, '') FROM qmPNPDevices WHERE Id = ";
  const std::string disk_before = Value(description + disk);
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  DeviceWindow& disk_window = OpenDisk(*window, disk);
  disk_window.findChild<QLineEdit*>("txtDescription")->setFocus();
  Type(&disk_window, "txtDescription", "Refused disk edit");
  QTest::keyClick(disk_window.findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  window->Components().OpenDevice(std::stoi(cpu), "qmProcessors");
  DeviceWindow& cpu_window = window->DeviceWindowOf(ComponentKind::kProcessor);
  Type(&cpu_window, "txtDescription", "Kept processor edit");
  QTest::keyClick(cpu_window.findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  {
    ModalAnswers answers;
    answers.ThenAnswer(false);
    disk_window.close();
    EXPECT_EQ(answers.Said(), QStringList{"Save changes to \"Disk Properties\" before closing this window?"});
  }
  EXPECT_FALSE(disk_window.isVisible());
  NoBoxes quiet;
  cpu_window.Command("actSaveAndClose")->trigger();
  EXPECT_FALSE(cpu_window.isVisible());
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window) << "saved and closed";
  EXPECT_EQ(Value(description + disk), disk_before);
  EXPECT_EQ(Value(description + cpu), "Kept processor edit");
}

// A component window still open when the machine is saved: its edit goes with the machine's.
TEST_F(MachineWindowTest, TheEditOfAComponentWindowLeftOpenIsSavedWithTheMachine) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("open-edit-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  DeviceWindow& disk_window = OpenDisk(*window, disk);
  Type(&disk_window, "txtDescription", "Disk edit left open");
  QTest::keyClick(disk_window.findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  EXPECT_TRUE(window->HasChanges());
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window);
  EXPECT_EQ(Value("SELECT Description FROM qmPNPDevices WHERE Id = " + disk), "Disk edit left open");
}

// The row of the list whose "Id" is the id.
int RowOfId(const ListTableModel& model, const std::string& id) {
  for (int row = 0; row < model.rowCount(); ++row)
    if (model.Value(row, "Id") == data::Value(std::stoi(id))) return row;
  return -1;
}

// Picks the row in the box's open list, as a click on it does.
void PickRow(QComboBox& box, int row) {
  box.showPopup();
  box.setCurrentIndex(row);
  box.hidePopup();
  emit box.activated(row);
}

// Two sites of one name: the look-up keeps the row picked from its list, and the shared name
// typed again decides nothing.
TEST_F(MachineWindowTest, ALookUpKeepsThePickedRowOfANameTwoRowsShare) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("site-pc", 1));
  const std::string site =
      "INSERT INTO qmOrganizations (OwnerId, Description, IsManagedSite) VALUES "
      "((SELECT min(Id) FROM qmUsers), 'Annex', 1) RETURNING Id";
  Value(site);
  const std::string second = Value(site);
  NoBoxes quiet;
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  auto* location = window->findChild<QComboBox*>("cboLocationId");
  const int row = RowOfId(desk_->lists.List("refSites").Model(), second);
  ASSERT_GE(row, 0);
  PickRow(*location, row);
  location->setFocus();
  location->lineEdit()->selectAll();
  QTest::keyClicks(location->lineEdit(), "annex");
  QTest::keyClick(location->lineEdit(), Qt::Key_Return);
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window);
  EXPECT_EQ(Value("SELECT LocationId FROM qmMachines WHERE Id = " + Of(machine)), second);
}

// A person the box's list does not offer shows by the name read with the record, and leaving the
// box as it shows (a tab through it) keeps him: a machine's contact archived since, and an
// installation's technician without the help-desk right, or archived beside a listed namesake.
TEST_F(MachineWindowTest, APersonTheLookUpDoesNotOfferShowsByNameAndATabThroughKeepsHim) {
  const auto user = [this](const std::string& name, bool archived, bool technician) {
    const std::string id = Value("INSERT INTO qmContacts (FileAs, IsArchived) VALUES ('" + name + "', " +
                                 (archived ? "1" : "0") + ") RETURNING Id");
    Value("INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (" + id + ", 'user" + id + "') RETURNING ProfileId");
    if (technician) Value("INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (" + id + ", 5) RETURNING Id");
    return id;
  };
  user("Tess Tech", false, true);
  const struct {
    const char* name;
    const char* person;
    bool archived;
    bool technician;
    const char* box;
    bool on_machine;  // else on its installation
  } cases[] = {
      {"archived contact", "Ann Archer", true, false, "cboContactId", true},
      {"installer without the help desk", "Carl Clerk", false, false, "cboInstalledById", false},
      {"archived installer with a listed namesake", "Tess Tech", true, true, "cboInstalledById", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string person = user(c.person, c.archived, c.technician);
    const std::int32_t machine = PostAudit(*server_, *SampleAudit("kept-pc", 1));
    const std::string program = Value("SELECT min(Id) FROM qmMachinesSoftware WHERE MachineId = " + Of(machine));
    const std::string table = c.on_machine ? "qmMachines" : "qmMachinesSoftware";
    const std::string column = c.on_machine ? "ContactId" : "InstalledById";
    const std::string row = c.on_machine ? Of(machine) : program;
    Value("UPDATE " + table + " SET " + column + " = " + person + " WHERE Id = " + row + " RETURNING Id");
    NoBoxes quiet;
    QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
    ASSERT_TRUE(window);
    QWidget* shown = window;
    if (!c.on_machine) {
      desk_->openers.Open("qmMachinesSoftware", std::stoi(program));
      shown = &window->InstallWindow();
    }
    auto* box = shown->findChild<QComboBox*>(c.box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), c.person);
    emit box->lineEdit()->editingFinished();  // a tab through the box as it shows
    shown->findChild<QPlainTextEdit*>("txtNotes")->setPlainText("Checked");
    if (!c.on_machine) window->InstallWindow().Command("actSaveAndClose")->trigger();
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_FALSE(window);
    EXPECT_EQ(
        Value("SELECT coalesce(" + column + "::text, 'NULL') || ' ' || Notes FROM " + table + " WHERE Id = " + row),
        person + " Checked");
  }
}

// Reading and saving a machine take the same right, so the refused save comes from a session of
// a user without the Inventory module, which the desk's settings carry from the save on (as after
// that user's logon in another client).
TEST_F(MachineWindowTest, ARefusedSaveKeepsTheWindowWithTheUsersEdits) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("refused-pc", 1));
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  Type(window, "txtDescription", "Edited");
  QTest::keyClick(window->findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  // The pick lists a save completes are loaded by then, as after a visit to their pages.
  for (const char* list : {"refOperatingSystems", "refMachineUsers"})
    desk_->lists.List(list).Subscriber().EnsureLoaded();
  const QString setting = client_.access.ServerSetting("AuthenticationCode");
  const QString token = client_.settings.ReadString(setting, "");
  client_.settings.WriteString(setting, QString::fromStdString(SessionWithoutInventory()));
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Access denied."});
  }
  client_.settings.WriteString(setting, token);
  Freed();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->HasChanges());
  EXPECT_EQ(window->findChild<QLineEdit*>("txtDescription")->text(), "Edited");
  EXPECT_NE(Value("SELECT coalesce(Description, '') FROM qmMachines WHERE Id = " + Of(machine)), "Edited");

  window->SaveAndCloseAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
  EXPECT_EQ(Value("SELECT Description FROM qmMachines WHERE Id = " + Of(machine)), "Edited") << "the kept edits saved";
}

// A page whose list cannot be fetched on its first visit does not show, and the navigation stays
// on the page that does; the next visit fetches the list and shows the page.
TEST_F(MachineWindowTest, APageWhoseListFailsIsNotShownAndTheNavigationStaysOnThePageShown) {
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, target_);
  ASSERT_TRUE(window);
  OperationGate gate(server_->Address());
  gate.Route(client_.access);
  gate.When("GetMachineUserList", [] { return false; });
  auto* navigation = window->findChild<QListWidget*>("navBar");
  ASSERT_NE(navigation, nullptr);
  const auto visit = [navigation] {
    const QRect item = navigation->visualItemRect(navigation->item(MachineWindow::kOperatingSystem));
    QTest::mouseClick(navigation->viewport(), Qt::LeftButton, {}, item.center());
  };
  {
    ModalAnswers answers;
    answers.ThenOk();
    visit();
    EXPECT_EQ(answers.Pending(), 0u) << "the failure is told";
  }
  EXPECT_EQ(window->CurrentPage(), MachineWindow::kGeneral);
  EXPECT_EQ(navigation->currentRow(), MachineWindow::kGeneral) << "the navigation names the page shown";
  gate.When("GetMachineUserList", nullptr);
  visit();
  EXPECT_EQ(window->CurrentPage(), MachineWindow::kOperatingSystem);
  EXPECT_EQ(navigation->currentRow(), MachineWindow::kOperatingSystem);
  window->close();
  Freed();
}

// The machine picker's list shows each name whole on its line, beside its tag.
TEST_F(MachineWindowTest, TheMachinePickerShowsEachNameWhole) {
  Value("INSERT INTO qmMachines (MachineName, Tag) VALUES ('WAREHOUSE-PC', 'TAG-WAREHOUSE-0001') RETURNING Id");
  struct {
    int needed = 0, width = 0, columns = 0, room = 0;
  } name;
  ModalAnswers answers;
  answers.Then([&](QWidget* dialog) {
    auto* machines = dialog->findChild<QComboBox*>("cboMachine");
    machines->showPopup();
    auto* view = static_cast<QTableView*>(machines->view());
    const QModelIndex cell = view->model()->index(machines->findText("WAREHOUSE-PC"), machines->modelColumn());
    name = {view->sizeHintForIndex(cell).width(), view->columnWidth(cell.column()), view->horizontalHeader()->length(),
            view->viewport()->width()};
    machines->hidePopup();
    Click(dialog, "btnCancel");
  });
  EXPECT_EQ(SelectMachine(*desk_), std::nullopt);
  EXPECT_LE(name.needed, name.width) << "the name is whole, on one line";
  EXPECT_LE(name.columns, name.room) << "beside its tag";
}

TEST_F(MachineWindowTest, MovedAndUninstalledComponentsTakeTheirKindsRows) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("move-pc", 1));
  const std::string disk = Device(machine, "qmDisks");
  const std::string adapter = Device(machine, "qmNetworkAdapters");
  QPointer<MachineWindow> window = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(window);
  window->GoTo(MachineWindow::kComponents);
  ComponentsPage& components = window->Components();
  components.ShowLevel(Level::kDisks);
  components.Grid(Level::kDisks).selectRow(0);
  {
    ModalAnswers answers;
    answers.Then([](QWidget* dialog) {
      auto* machines = dialog->findChild<QComboBox*>("cboMachine");
      machines->setCurrentIndex(machines->findText("target-pc"));
      Click(dialog, "btnOK");
    });
    components.Command("actMoveComponent")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
  }
  EXPECT_EQ(components.Grid(Level::kDisks).Rows().rowCount(), 0) << "the moved disk left the machine's grids";
  components.ShowLevel(Level::kNetwork);
  components.Grid(Level::kNetwork).selectRow(0);
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    components.Command("actUninstallComponent")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to uninstall the selected components?"});
  }
  EXPECT_EQ(components.Grid(Level::kNetwork).Rows().rowCount(), 0);
  EXPECT_EQ(components.Grid(Level::kAll).Rows().rowCount(), 2) << "the processor and the video controller stay";
  {
    NoBoxes quiet;
    window->SaveAndCloseAction()->trigger();
  }
  Freed();
  ASSERT_FALSE(window);

  EXPECT_EQ(Value("SELECT MachineId FROM qmPNPDevices WHERE Id = " + disk), Of(target_));
  EXPECT_EQ(Value("SELECT coalesce(MachineId::text, 'none') FROM qmPNPDevices WHERE Id = " + adapter), "none");
  // The target machine's window reads the disk with its disk row.
  window = MachineWindow::Open(*desk_, target_);
  ASSERT_TRUE(window);
  EXPECT_GE(window->Tables().TypedRow(ComponentKind::kDisk, std::stoi(disk)), 0);
  window->close();
  Freed();
  // The spare part is listed with its adapter row, and the spare-part list was read again.
  EXPECT_EQ(Count("SELECT count(*) FROM qmNetworkAdapters WHERE PNPDeviceId = " + adapter), 1);
  const ListTableModel& parts = desk_->lists.List("refParts").Model();
  ASSERT_TRUE(parts.IsOpen());
  bool listed = false;
  for (int row = 0; row < parts.rowCount(); ++row)
    listed = listed || parts.Value(row, "Id") == data::Value(std::stoi(adapter));
  EXPECT_TRUE(listed);
}

// A changed size, clock speed or coded value shows in the alert window as the machine window shows
// the field, and prints so; other values as the audit found them.
TEST_F(MachineWindowTest, AnAlertsValuesShowAsTheMachineWindowShowsTheirField) {
  auto audit = SampleAudit("values-pc", 1);
  audit->TotalPhysicalMemory = 25274486784;
  const std::int32_t machine = PostAudit(*server_, *audit);
  audit->TotalPhysicalMemory = 26348228608;
  audit->OperatingSystem->DomainRole = 3;
  audit->Disks->GetItem(0)->DiskSize = 1000204886016;
  contract::TProcessor& cpu = *audit->Processors->GetItem(0);
  cpu.MaxClockSpeed = 3600;
  cpu.ExtClock = 100;
  cpu.Architecture = 12;
  audit->VideoControllers->GetItem(0)->AdapterRAM = 512 << 20;
  audit->NetworkAdapters->GetItem(0)->MACAddress = "52:54:00:12:34:57";
  PostAudit(*server_, *audit);
  const struct {
    int alert_type;
    const char* old_value;
    const char* new_value;
  } cases[] = {
      {17, "23.5387 GB", "24.5387 GB"},
      {10, "Standalone Workstation", "Member Server"},
      {19, "500 GB", "1.0002 TB"},
      {22, "3 GHz", "3.6 GHz"},
      {25, "0 Hz", "100 MHz"},
      {26, "x64", "ARM64"},
      {20, "256 MB", "512 MB"},
      {29, "52:54:00:12:34:56", "52:54:00:12:34:57"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert_type);
    const std::string alert = Value("SELECT Id FROM qmAlerts WHERE MachineId = " + Of(machine) +
                                    " AND AlertType = " + std::to_string(c.alert_type));
    ASSERT_FALSE(alert.empty());
    QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->findChild<QLabel*>("lblOldValue")->text(), c.old_value);
    EXPECT_EQ(window->findChild<QLabel*>("lblNewValue")->text(), c.new_value);
    delete window.data();
  }
}

// Each kind of alert's toolbar shows one separator between its groups of shown commands, none at
// either end: a missing item's Delete, which stands among the handlings, leaves no separator of
// its own behind.
TEST_F(MachineWindowTest, EachKindOfAlertsToolbarShowsOneSeparatorBetweenItsGroups) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("separated-pc", 1));
  const QStringList saving = {"actSaveAndClose", "actAbortAndClose", "|", "actPrint", "actPreview", "|"};
  const struct {
    const char* name;
    int alert_type;
    const char* item_type;
    QStringList handlings;
  } cases[] = {
      {"Missing software", 2, "qmMachinesSoftwareEx", {"actIgnore", "actDelete", "actHelp"}},
      {"Missing device", 2, "qmPNPDevices", {"actIgnore", "actDelete", "actHelp"}},
      {"New software", 1, "qmMachinesSoftwareEx", {"actAddSoftware", "actIgnore", "actExclude", "actHelp"}},
      {"Physical memory changed", 17, "qmMachines", {"actIgnore", "actExclude", "actUpdate", "actSmartUpdate", "actHelp"}},
  };
  for (const auto& one : cases) {
    const std::string alert =
        Value("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES (" +
              Of(machine) + ", " + Of(machine) + ", '" + one.item_type + "', 'separated', " +
              std::to_string(one.alert_type) + ", LOCALTIMESTAMP) RETURNING Id");
    QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
    ASSERT_TRUE(window) << one.name;
    EXPECT_EQ(ShownToolbar(*window).join(' ').toStdString(), (saving + one.handlings).join(' ').toStdString())
        << one.name;
    delete window.data();
  }
}

// Memory a few kilobytes larger reads alike in gigabytes: the alert's new value says by how much it
// grew, while the machine window shows its memory as ever. Switched to French while the windows
// are open, the sizes take the language's units and its decimal comma, in the boxes too (video
// memory kept in megabytes), and the alert's commands all show on its toolbar.
TEST_F(MachineWindowTest, SizesThatReadAlikeAreToldApartAndFollowTheLanguage) {
  auto audit = SampleAudit("kilobytes-pc", 1);
  audit->TotalPhysicalMemory = 25274454016;
  audit->VideoControllers->GetItem(0)->AdapterRAM = 1536 << 20;
  const std::int32_t machine = PostAudit(*server_, *audit);
  audit->TotalPhysicalMemory = 25274458112;
  PostAudit(*server_, *audit);
  const std::string alert =
      Value("SELECT Id FROM qmAlerts WHERE MachineId = " + Of(machine) + " AND AlertType = 17");
  ASSERT_FALSE(alert.empty());
  QPointer<MachineWindow> details = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(details);
  details->GoTo(MachineWindow::kComponents);
  details->Components().OpenDevice(std::stoi(Device(machine, "qmVideoControllers")), "qmVideoControllers");
  QPointer<DeviceWindow> video = &details->DeviceWindowOf(ComponentKind::kVideoController);
  video->Pages().GoTo(DeviceWindow::kAdvanced);
  details->GoTo(MachineWindow::kSystemInfo);
  QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
  ASSERT_TRUE(window);
  const auto shown = [&] {
    return std::vector<QString>{window->findChild<QLabel*>("lblOldValue")->text(),
                                window->findChild<QLabel*>("lblNewValue")->text(),
                                details->findChild<QLineEdit*>("txtTotalPhysicalMemory")->text(),
                                video->findChild<QLineEdit*>("txtAdapterRAM")->text()};
  };
  EXPECT_EQ(shown(), (std::vector<QString>{"23.5387 GB", "23.5387 GB (4 KB more)", "23.5387 GB", "1536 MB"}));
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(shown(), (std::vector<QString>{"23,5387 Go", "23,5387 Go (4 Ko de plus)", "23,5387 Go", "1536 Mo"}));
  const QString printed = Printed(*window, client_.Folder());
  EXPECT_TRUE(printed.contains("23,5387 Go (4 Ko de plus)")) << printed.toStdString();
  EXPECT_TRUE(window->findChild<QLabel*>("lblDiscovered")
                  ->text()
                  .startsWith(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)))
      << "when it was raised, in French's form too";
  auto* toolbar = window->findChild<QToolBar*>("barMain");
  window->show();
  QCoreApplication::processEvents();
  for (QAction* action : toolbar->actions()) {
    if (action->isVisible() && !action->isSeparator()) {
      EXPECT_TRUE(toolbar->widgetForAction(action)->isVisible()) << action->text().toStdString();
    }
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(shown()[1], "23.5387 GB (4 KB more)");
  window->close();
  video->close();
  details->close();
  Freed();
}

// An alert's Reminder Date pop-up opens on today, not in 1899, and Escape leaves the date empty. A
// reminder the user ticks is stored only with its date and the Email address it is mailed to (the
// server's agent would otherwise mark it sent at once, nothing sent); the window says which is
// missing and stays, and once stored the reminder shows so again.
TEST_F(MachineWindowTest, TheReminderDatePopUpOpensOnTodayAndTheReminderStaysAsShown) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("reminder-pc", 1));
  const std::string alert =
      Value("INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Sent) VALUES (" +
            Of(machine) + ", 'qmMachines', 'reminder-pc', 5, LOCALTIMESTAMP, 1) RETURNING Id");
  QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
  ASSERT_TRUE(window);
  window->show();
  auto* reminder = window->findChild<QCheckBox*>("chkReminder");
  EXPECT_FALSE(reminder->isChecked());
  reminder->click();
  auto* date = window->findChild<DateBox*>("datRemindMe");
  ASSERT_TRUE(date->isVisibleTo(window));
  QCalendarWidget* calendar = OpenCalendarPopUp(*date);
  ASSERT_TRUE(calendar->isVisible());
  const QDate today = QDate::currentDate();
  EXPECT_EQ((std::pair{calendar->yearShown(), calendar->monthShown()}), (std::pair{today.year(), today.month()}));
  QTest::keyClick(calendar->window(), Qt::Key_Escape);
  EXPECT_EQ(date->text().trimmed(), "");
  const std::string stored = "SELECT Sent || ' ' || coalesce(RemindMe::date::text, 'none') || ' ' || "
                             "coalesce(Email, 'none') FROM qmAlerts WHERE Id = " + alert;
  const QDate tomorrow = today.addDays(1);
  const struct {
    const char* missing;
    std::function<void()> mend;
  } steps[] = {{"Choose the Reminder Date: when the reminder is to be sent",
                [&] {
                  QCalendarWidget* calendar = OpenCalendarPopUp(*date);
                  ASSERT_TRUE(calendar->isVisible());
                  calendar->setSelectedDate(tomorrow);
                  QTest::keyClick(calendar->focusProxy(), Qt::Key_Return);
                }},
               {"Type the Email address the reminder is to be sent to",
                [&] {
                  auto* email = window->findChild<QLineEdit*>("txtEmail");
                  email->setText("tech@example.org");
                  emit email->editingFinished();
                }}};
  for (const auto& step : steps) {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{step.missing});
    Freed();
    ASSERT_TRUE(window) << step.missing << ": the window stays";
    EXPECT_EQ(Value(stored), "1 none none") << "nothing stored";
    step.mend();
  }
  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window);
  EXPECT_EQ(Value(stored), "0 " + tomorrow.toString(Qt::ISODate).toStdString() + " tech@example.org");
  window = AlertWindow::Open(*desk_, std::stoi(alert));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->findChild<QCheckBox*>("chkReminder")->isChecked());
  EXPECT_EQ(window->findChild<DateBox*>("datRemindMe")->Value().date(), tomorrow);
  delete window.data();
}

// In French, a reminder date typed as the box shows dates ("24/12/2026", with or without its time)
// or in ISO form is stored when the alert is saved; a date typed alone keeps the time it had.
TEST_F(MachineWindowTest, AReminderDateTypedInFrenchIsStored) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("rappel-pc", 1));
  const std::string alert = Value(
      "INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Sent, Email) VALUES (" +
      Of(machine) + ", 'qmMachines', 'rappel-pc', 5, LOCALTIMESTAMP, 1, 'tech@example.org') RETURNING Id");
  NoBoxes quiet;
  SetLanguage(desk_->access.Settings(), kFrench);
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"24/12/2026", "2026-12-24 00:00"},
               {"25/12/2026 09:30", "2026-12-25 09:30"},
               {"2026-12-26 18:45", "2026-12-26 18:45"},
               {"27.12.2026", "2026-12-27 18:45"}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.typed);
    QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    auto* reminder = window->findChild<QCheckBox*>("chkReminder");
    if (!reminder->isChecked()) reminder->click();
    auto* date = window->findChild<QWidget*>("datRemindMe");
    date->setFocus();
    QMetaObject::invokeMethod(date, "selectAll");
    TypeInto(*date, one.typed);
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(Value("SELECT to_char(RemindMe, 'YYYY-MM-DD HH24:MI') FROM qmAlerts WHERE Id = " + alert), one.stored);
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
}

// A reminder date given alone on the day whose midnight the zone's clock skips (Beirut, 29 March
// 2026), typed into the empty box or picked in its calendar, is a date: stored at that midnight,
// without a word.
TEST_F(MachineWindowTest, AReminderDateOnADayWhoseMidnightTheClockSkipsIsStored) {
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("beirut-pc", 1));
  const QDate day(2026, 3, 29);
  NoBoxes quiet;
  for (const bool picked : {false, true}) {
    SCOPED_TRACE(picked ? "picked" : "typed");
    const std::string alert = Value(
        "INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Sent, Email) VALUES (" +
        Of(machine) + ", 'qmMachines', 'beirut-pc', 5, LOCALTIMESTAMP, 1, 'tech@example.org') RETURNING Id");
    const LocalZone beirut("Asia/Beirut");
    QPointer<AlertWindow> window = AlertWindow::Open(*desk_, std::stoi(alert));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    window->findChild<QCheckBox*>("chkReminder")->click();
    auto* date = window->findChild<DateBox*>("datRemindMe");
    if (picked) {
      PickInCalendar(*date, day);
    } else {
      date->setFocus();
      TypeInto(*date, "29/03/2026");
    }
    window->SaveAndCloseAction()->trigger();
    Freed();
    EXPECT_FALSE(window) << "saved and closed";
    EXPECT_EQ(Value("SELECT coalesce(to_char(RemindMe, 'YYYY-MM-DD HH24:MI'), 'none') FROM qmAlerts WHERE Id = " +
                    alert),
              "2026-03-29 00:00");
    delete window.data();
  }
}

TEST_F(MachineWindowTest, AnAlertHandledFromItsWindowIsGoneAndTheMachineListsRefresh) {
  auto audit = SampleAudit("alert-pc", 2);
  const std::int32_t machine = PostAudit(*server_, *audit);
  contract::TSoftwareInstall& game = audit->Software->Add();
  game.WmiId = "game:amd64";
  game.Description = "game";
  PostAudit(*server_, *audit);
  const std::string alert = Value("SELECT Id FROM qmAlerts WHERE AlertType = 1 AND MachineId = " + Of(machine));
  ServerList& machines = desk_->lists.List("refMachines");
  machines.Subscriber().EnsureLoaded();
  const auto status = [&] {
    const ListTableModel& rows = machines.Model();
    for (int row = 0; row < rows.rowCount(); ++row)
      if (rows.Value(row, "Id") == data::Value(machine)) return rows.Value(row, "AlertStatus");
    return data::Value();
  };
  EXPECT_EQ(status(), data::Value(1));

  desk_->openers.Open("qmAlerts", std::stoi(alert));
  QPointer<AlertWindow> window;
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<AlertWindow*>(shown); found != nullptr && found->isVisible()) window = found;
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->Command("actAddSoftware")->isVisible());
  EXPECT_FALSE(window->Command("actAddDevice")->isVisible());
  EXPECT_FALSE(window->Command("actUpdate")->isVisible());
  window->findChild<QCheckBox*>("chkReminder")->click();
  EXPECT_TRUE(window->HasChanges()) << "the reminder changed";
  {
    NoBoxes quiet;  // the alert is gone: nothing is left to ask about
    window->Command("actAddSoftware")->trigger();
  }
  Freed();
  EXPECT_FALSE(window);
  EXPECT_EQ(Count("SELECT count(*) FROM qmAlerts WHERE MachineId = " + Of(machine)), 0);
  EXPECT_EQ(Value("SELECT AlertStatus FROM qmMachinesSoftware WHERE WmiId = 'game:amd64'"), "0");
  EXPECT_EQ(status(), data::Value(0)) << "the machine list shows the machine's new status";
}

TEST_F(MachineWindowTest, AlertHandlersAreDeletedSavedAndReadBack) {
  auto audit = SampleAudit("rules-pc", 1);
  const std::int32_t machine = PostAudit(*server_, *audit);
  audit->Disks->Delete(0);
  audit->Processors->GetItem(0)->MaxClockSpeed = 3200;
  contract::TSoftwareInstall& tool = audit->Software->Add();
  tool.WmiId = "tool:amd64";
  tool.Description = "tool";
  PostAudit(*server_, *audit);
  for (const auto& [type, action] :
       {std::pair{2, contract::TAlertAction::alhIgnore}, std::pair{1, contract::TAlertAction::alhExclude},
        std::pair{22, contract::TAlertAction::alhSmartUpdate}}) {
    const std::string alert =
        Value("SELECT Id FROM qmAlerts WHERE AlertType = " + std::to_string(type) + " AND MachineId = " + Of(machine));
    ASSERT_EQ(server_->Service().HandleAlert(server_->AdminToken(), std::stoi(alert), action),
              contract::TResultCode::VEX_RESULT_OK);
  }
  const std::string rules = "SELECT count(*) FROM qmAlertIgnores WHERE ";
  const std::string ignores = rules + "MachineId = " + Of(machine) + " AND AutoChange = 0";

  desk_->openers.Create("qmAlertHandlers");
  QPointer<AlertHandlersWindow> window = AlertHandlersWindow::ShowHandlers(*desk_);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Title(), "Ignore Alerts");
  DetailGrid& ignored = window->Grid(AlertHandlersWindow::kIgnore);
  ASSERT_EQ(ignored.Rows().rowCount(), Count(rules + "MachineId IS NOT NULL AND AutoChange = 0"));
  EXPECT_EQ(ignored.Rows().index(0, 0).data().toString(), "rules-pc");
  EXPECT_EQ(ignored.Rows().index(0, 1).data().toString(), "Missing disk");
  window->ShowRules(AlertHandlersWindow::kSmartUpdate);
  EXPECT_EQ(window->Grid(AlertHandlersWindow::kSmartUpdate).Rows().rowCount(), 1);

  // Deleted and closed without saving: the rule comes back.
  window->ShowRules(AlertHandlersWindow::kIgnore);
  ignored.selectRow(0);
  {
    ModalAnswers answers;
    answers.ThenAnswer(true).ThenAnswer(false);
    window->DeleteSelected();
    EXPECT_EQ(ignored.Rows().rowCount(), 0);
    window->close();
    EXPECT_EQ(answers.Said(),
              (QStringList{"Delete the selected alert handlers?",
                           "Save changes to \"Alert Handlers\" before closing this window?"}));
  }
  Freed();
  EXPECT_EQ(Count(ignores), 1);

  window = AlertHandlersWindow::ShowHandlers(*desk_);
  ASSERT_EQ(window->Grid(AlertHandlersWindow::kIgnore).Rows().rowCount(), 1) << "the deletion was dropped";
  window->Grid(AlertHandlersWindow::kIgnore).selectRow(0);
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    window->DeleteSelected();
  }
  {
    NoBoxes quiet;
    window->Command("actSaveAndClose")->trigger();
  }
  Freed();
  EXPECT_FALSE(window);
  EXPECT_EQ(Count(ignores), 0);
  EXPECT_EQ(Count(rules + "MachineId IS NULL"), 1) << "the exclude rule stays";

  window = AlertHandlersWindow::ShowHandlers(*desk_);
  EXPECT_EQ(window->Grid(AlertHandlersWindow::kIgnore).Rows().rowCount(), 0);
  window->ShowRules(AlertHandlersWindow::kExclude);
  EXPECT_EQ(window->Grid(AlertHandlersWindow::kExclude).Rows().rowCount(), 1);
  window->close();
  Freed();
}

// The Alert Type filter takes the texts its column's filter names: "New item" and "Missing item"
// find the rules of those alert types whatever their item's kind, in French too.
TEST_F(MachineWindowTest, TheAlertTypeFilterFindsNewAndMissingItemsOfAnyKind) {
  Value("WITH gone AS (DELETE FROM qmAlertIgnores RETURNING 1), added AS (INSERT INTO qmAlertIgnores "
        "(AlertType, MachineId, ItemType, ItemDescription, AutoChange) VALUES "
        "(1, " + Of(target_) + ", 'qmPNPDevicesDisks', 'disk A', 0), (1, " + Of(target_) + ", 'qmMachinesSoftwareEx', 'tool', 0), "
        "(2, " + Of(target_) + ", 'qmPNPDevicesDisks', 'disk B', 0), (2, " + Of(target_) + ", 'qmPNPDevicesProcessors', 'cpu', 0), "
        "(6, " + Of(target_) + ", NULL, 'bios', 0) RETURNING Id) SELECT count(*) FROM added");
  const auto rules = [&](const std::string& where) {
    return Value("SELECT coalesce(string_agg(Id::text, ',' ORDER BY Id), '') FROM qmAlertIgnores WHERE " + where);
  };

  desk_->openers.Create("qmAlertHandlers");
  QPointer<AlertHandlersWindow> window = AlertHandlersWindow::ShowHandlers(*desk_);
  ASSERT_TRUE(window);
  DetailGrid& grid = window->Grid(AlertHandlersWindow::kIgnore);
  QWidget& page = *grid.parentWidget();
  auto* box = page.findChild<QLineEdit*>("filterAlertType");
  ASSERT_NE(box, nullptr) << "the alert handlers' grid has a filter row";
  EXPECT_TRUE(box->isVisible());
  const auto shown = [&] {
    std::vector<std::int32_t> ids;
    for (int row = 0; row < grid.Rows().rowCount(); ++row)
      ids.push_back(grid.Rows().Model().Value(grid.Rows().ModelRow(row), "Id").AsInt32());
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (std::int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
  };
  const auto filter = [&](QLineEdit* typed_into, const QString& text) {
    typed_into->setText(text);
    QTest::keyClick(typed_into, Qt::Key_Return);
  };
  const std::string all = rules("true");
  ASSERT_EQ(shown(), all);

  struct Typed {
    const char* text;
    std::string kept;
  } cases[] = {{"New item", rules("AlertType = 1")},
               {"missing ITEM", rules("AlertType = 2")},
               {"Missing disk", rules("AlertType = 2 AND ItemType = 'qmPNPDevicesDisks'")},
               {"bios", rules("AlertType = 6")}};
  for (const Typed& typed : cases) {
    filter(box, typed.text);
    EXPECT_EQ(shown(), typed.kept) << typed.text;
  }
  box->clear();
  EXPECT_EQ(shown(), all) << "an emptied box shows every rule again";

  filter(page.findChild<QLineEdit*>("filterDescription"), "DISK");
  EXPECT_EQ(shown(), rules("ItemDescription LIKE 'disk%'"));
  page.findChild<QLineEdit*>("filterDescription")->clear();

  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  filter(box, "Nouvel élément");
  EXPECT_EQ(shown(), rules("AlertType = 1"));
  filter(box, "Élément manquant");
  EXPECT_EQ(shown(), rules("AlertType = 2"));
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();

  {
    ModalAnswers answers;
    answers.ThenOk();
    filter(box, "xyz");
    EXPECT_EQ(answers.Said(), QStringList{"\"xyz\" is not a value of this field"});
  }
  EXPECT_EQ(shown(), rules("AlertType = 2")) << "a refused text changes nothing";
  window->close();
  Freed();
}

}  // namespace
}  // namespace vex::client::testing
