// The Scan Wizard driven offscreen against vexserverd on PostgreSQL: the whole test program runs
// inside the pinger side of a namespace network the test makes, with the test's own sshd on the
// other side answering as a machine of its own name (root only; skipped otherwise).
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "client/inventory/networks/network_scan_window.h"
#include "client/inventory/networks/network_windows.h"
#include "client/inventory/scan/tests/scan_owner.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/served_client.h"
#include "client/shell/windows/tests/shown_window.h"
#include "server/service/tests/support/test_cluster.h"
#include "test_namespace.h"
#include "test_sshd.h"
#include "vex/lib/credential_cipher.h"
#include "vex/lib/dotted_ip.h"
#include "vex/lib/variant.h"

namespace vex::client::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kTarget[] = "169.254.82.5";
// The name the test sshd gives for the target; tests look it up case-insensitively in qmMachines.
constexpr char kTargetName[] = "vex-window-target";

// The namespace network, its sshd and the server, made once for the program.
struct ScanLab {
  // Why the lab could not be made, filled in by whichever step failed; it becomes every test's
  // skip message.
  std::string why_not;
  std::unique_ptr<sysinfo::TestNetwork> network;
  std::unique_ptr<sysinfo::TestSshd> sshd;
  std::unique_ptr<ServedServer> served;
};

// Moves only the calling thread into the named namespace; threads that this thread starts later
// are created inside it.
void EnterOnThisThread(const std::string& name) {
  const int fd = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_TRUE(fd >= 0 && setns(fd, CLONE_NEWNET) == 0) << name;
  close(fd);
}

std::unique_ptr<ScanLab>& Lab() {
  // One lab for the whole program, kept across tests in a function-local static.
  static std::unique_ptr<ScanLab> lab;
  return lab;
}

class LabEnvironment : public ::testing::Environment {
 public:
  // Dropped when the program's test environments tear down, after the last test.
  void TearDown() override { Lab().reset(); }
};
// Registered during static initialisation, before main runs any test.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LabEnvironment);

ScanLab& SharedLab() {
  // Built on the first call only. A failed build is kept as well, so later tests skip at once with
  // the same reason.
  if (!Lab()) {
    Lab() = std::make_unique<ScanLab>();
    ScanLab& lab = *Lab();
    lab.network = sysinfo::TestNetwork::CreateWithHosts({kTarget}, "169.254.82.0/28", lab.why_not);
    // The sshd starts only on a network that was made, and the server only alongside a running
    // sshd.
    if (lab.network) lab.sshd = sysinfo::TestSshd::Start(lab.why_not, {kTarget, lab.network->TargetSide(), kTargetName});
    if (lab.sshd) {
      // The windows, the scan's threads and the server all live on the pinger's side.
      EnterOnThisThread(lab.network->PingerSide());
      lab.served = std::make_unique<ServedServer>();
    }
  }
  return *Lab();
}

class NetworkScanWindowTest : public ::testing::Test {
 protected:
  // Each test gets a fresh client, desk and window, logged on as the admin, with its SSH settings
  // pointed at the lab's sshd.
  void SetUp() override {
    ScanLab& lab = SharedLab();
    if (!lab.served) GTEST_SKIP() << lab.why_not;
    client_ = std::make_unique<ClientDesk>(lab.served->Address());
    desk_ = std::make_unique<Desk>(client_->access, check_, prompts_);
    ASSERT_TRUE(LogonAttempt(client_->access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(lab.served->Address()), kAdmin,
                          QString::fromStdString(kAdminPassword), false}));
    const sysinfo::SshSettings ssh = lab.sshd->Settings();
    client_->settings.WriteString("Known Hosts File", QString::fromStdString(ssh.knownHosts.string()));
    client_->settings.WriteInteger("SSH Port", ssh.port);
    // A range network row is inserted straight into the database; network_ carries its id, the lab
    // range .0 to .15 and the sshd's key logon.
    network_.Id = std::stoi(Sql("INSERT INTO qmNetworks (Description, NetType) VALUES ('lab', 1) RETURNING Id"));
    network_.NetType = lib::NetworkType::Range;
    network_.RangeStart = *lib::StrToIP("169.254.82.0");
    network_.RangeEnd = *lib::StrToIP("169.254.82.15");
    network_.ThreadMax = 1;
    const sysinfo::Credentials key = lab.sshd->KeyLogOn();
    network_.UserName = key.userName;
    network_.Password = key.password;
    window_ = std::make_unique<NetworkScanWindow>(*desk_);
  }

  // Returns, as text, the value the statement yields on the served server's catalog.
  static std::string Sql(const std::string& statement) {
    return service::testing::QueryValue(SharedLab().served->Catalog(), statement);
  }
  template <class W>
  W* Child(const char* name) {
    // A missing widget is reported as a test failure under its name.
    W* widget = window_->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString Text(const char* label) { return Child<QLabel>(label)->text(); }
  bool Shown(const char* button) { return Child<QPushButton>(button)->isVisible(); }
  // qWait keeps the event loop running, so the window receives the scan's progress while the test
  // waits. Returns true if the scan ended before the limit.
  bool WaitForEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (window_->IsScanning() && std::chrono::steady_clock::now() < deadline) QTest::qWait(20);
    return !window_->IsScanning();
  }

  QuietPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  std::unique_ptr<ClientDesk> client_;
  std::unique_ptr<Desk> desk_;
  lib::Network network_;
  std::unique_ptr<NetworkScanWindow> window_;
};

TEST_F(NetworkScanWindowTest, ScanFromTheSetupPagePostsTheNamespaceMachineAndLogsEachStep) {
  // The window opens on the setup page, and Next starts the scan.
  window_->ScanNetwork(network_);
  ASSERT_EQ(Child<QStackedWidget>("")->currentIndex(), 0);
  QTest::mouseClick(Child<QPushButton>("btnNext"), Qt::LeftButton);
  EXPECT_EQ(Text("lblActivity"), "Scanning Network");
  ASSERT_TRUE(WaitForEnd(60s));

  EXPECT_EQ(Text("lblActivity"), "Scan Complete");
  EXPECT_EQ(Text("lblTotal"), "1");
  EXPECT_EQ(Text("lblAudited"), "1");
  EXPECT_TRUE(Shown("btnOK") && Shown("btnSaveLog") && !Shown("btnStop"));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachines WHERE lower(MachineName) = '" + std::string(kTargetName) + "'"), "1");
  // Every log line must have the ScanLogLine shape: date, tab, time, " - ", then the text.
  const QStringList lines = Child<QPlainTextEdit>("memLog")->toPlainText().split('\n');
  const QRegularExpression line("^\\S.*\\t\\d\\d:\\d\\d:\\d\\d - (.*)$");
  QStringList texts;
  for (const QString& text : lines) {
    const auto match = line.match(text);
    EXPECT_TRUE(match.hasMatch()) << text.toStdString();
    texts << match.captured(1);
  }
  EXPECT_TRUE(texts.contains(QString("Scanning machine: ") + kTarget)) << lines.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QString("Machine %1 audited successfully").arg(kTarget))) << lines.join('|').toStdString();

  const QString saved = QString::fromStdString(client_->Folder()) + "/scan.log";
  // The saved file must hold exactly the lines shown.
  ASSERT_TRUE(window_->SaveLogTo(saved));
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(), lines.join('\n'));
}

TEST_F(NetworkScanWindowTest, StopEndsARunningScanWithinASecondAndASecondScanIsRefusedMeanwhile) {
  // Threads are counted before the scan, and BackTo checks that the count returns to it after
  // Stop.
  const int threads = scan_testing::ThreadCount();
  window_->ScanNetwork(network_);
  QTest::mouseClick(Child<QPushButton>("btnNext"), Qt::LeftButton);
  ASSERT_TRUE(window_->IsScanning());

  // A second request while a scan runs only tells the user, and leaves the running scan's state
  // alone.
  window_->ScanNetwork(network_);
  EXPECT_EQ(prompts_.said, QStringList{"Scan already in progress"});
  EXPECT_EQ(Text("lblActivity"), "Scanning Network");

  const auto start = std::chrono::steady_clock::now();
  // The click returns only after the stop has been handled, so the elapsed time measures the stop.
  QTest::mouseClick(Child<QPushButton>("btnStop"), Qt::LeftButton);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_FALSE(window_->IsScanning());
  EXPECT_EQ(Text("lblActivity"), "Scan Cancelled");
  EXPECT_TRUE(Shown("btnOK") && Shown("btnSaveLog") && !Shown("btnStop"));
  EXPECT_TRUE(scan_testing::BackTo(threads));
}

TEST_F(NetworkScanWindowTest, ARefusedSessionEndsTheScanWithItsEventInsteadOfAuditing) {
  // Another logon of the same user has taken the session's place.
  client_->settings.WriteString(client_->access.ServerSetting("AuthenticationCode"), "expired");
  window_->ScanNetwork(network_);
  QTest::keyClick(Child<QLineEdit>("edKnownHosts"), Qt::Key_Return);  // Enter is Next, as in a dialog
  // The scan ends by itself. The log's last line is the refusal, and no machine was scanned.
  ASSERT_TRUE(WaitForEnd(10s));
  EXPECT_EQ(Text("lblActivity"), "Scan Cancelled");
  const QString log = Child<QPlainTextEdit>("memLog")->toPlainText();
  EXPECT_TRUE(log.endsWith(" - Access denied. Invalid monitor user for this server.")) << log.toStdString();
  EXPECT_FALSE(log.contains("Scanning machine")) << log.toStdString();
}

TEST_F(NetworkScanWindowTest, ASnapshotPostCountsAndLogsItsOneAuditedMachine) {
  contract::TMachineAudit audit;
  audit.MachineName = "snapshot-pc";
  audit.SerialNumber = "SN-7";
  // A snapshot post counts one machine, and the log gets its audit line and an open-alerts line.
  window_->PostSnapshot(audit);
  EXPECT_EQ(Text("lblActivity"), "Scanning Snapshot");
  ASSERT_TRUE(WaitForEnd(10s));
  EXPECT_EQ(Text("lblTotal"), "1");
  EXPECT_EQ(Text("lblAudited"), "1");
  EXPECT_EQ(Text("lblScanned"), "1");
  const QProgressBar* bar = Child<QProgressBar>("pbProgress");
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachines WHERE MachineName = 'snapshot-pc'"), "1");
  // The expected number comes from the database: that machine's alerts whose AlertType is not 3.
  const QString alerts = QString::fromStdString(
      Sql("SELECT count(*) FROM qmAlertSummary WHERE MachineName = 'snapshot-pc' AND AlertType <> 3"));
  const QStringList log = Child<QPlainTextEdit>("memLog")->toPlainText().split('\n');
  ASSERT_EQ(log.size(), 2) << log.join('|').toStdString();
  EXPECT_TRUE(log[0].endsWith(" - Machine snapshot-pc audited successfully")) << log[0].toStdString();
  EXPECT_TRUE(log[1].endsWith(" - Machine snapshot-pc has " + alerts + " open alerts")) << log[1].toStdString();
}

// Save Log asks through Qt's own file dialog when the user chose "Old Style Dialogs", through the
// desktop's otherwise, and writes the log where that dialog says.
TEST_F(NetworkScanWindowTest, SaveLogAsksInTheDialogStyleTheUserChose) {
  contract::TMachineAudit audit;
  audit.MachineName = "logged-pc";
  window_->PostSnapshot(audit);
  ASSERT_TRUE(WaitForEnd(10s));
  ASSERT_TRUE(Shown("btnSaveLog"));
  const QString folder = QString::fromStdString(client_->Folder());
  // Both settings are tried in one test, the desktop dialog first.
  for (const bool old_style : {false, true}) {
    SCOPED_TRACE(old_style ? "old style" : "desktop");
    client_->settings.WriteBool("Old Style Dialogs", old_style);
    const QString path = folder + (old_style ? "/old-style" : "/desktop");
    std::optional<bool> asked_old_style;
    ModalAnswers answers;
    // Answers the modal windows that follow: a file dialog records whether it is Qt's own and has
    // the path typed into it, and any other modal is closed.
    answers.Then([&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        asked_old_style = dialog->testOption(QFileDialog::DontUseNativeDialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");  // typed, as a user does
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
      } else {
        modal->close();
      }
    });
    QTest::mouseClick(Child<QPushButton>("btnSaveLog"), Qt::LeftButton);
    EXPECT_EQ(asked_old_style, old_style);
    // The file is expected under the typed name with .log added.
    EXPECT_TRUE(QFile::exists(path + ".log"));
  }
  // One saved message for each round.
  EXPECT_EQ(prompts_.said, (QStringList{"Log file saved successfully", "Log file saved successfully"}));
}

TEST_F(NetworkScanWindowTest, AuditingAManualMachineIgnoresItAndShowsAFullBarForNothingToScan) {
  // A machine with AuditMethod 0 is linked to the lab network under the remote name the audit asks
  // for; the log names its audit method as Manual.
  const std::string machine = Sql("INSERT INTO qmMachines (MachineName, AuditMethod) VALUES ('manual-pc', 0) RETURNING Id");
  Sql("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName) VALUES (" +
      std::to_string(lib::VarToInt(network_.Id)) + ", " + machine + ", 'manual-pc') RETURNING Id");
  window_->AuditMachines(network_, "manual-pc");
  EXPECT_EQ(Text("lblActivity"), "Scanning Machines");
  ASSERT_TRUE(WaitForEnd(10s));
  EXPECT_EQ(Text("lblActivity"), "Scan Complete");
  // With nothing left to scan, the total is 0, yet the bar still ends full.
  EXPECT_EQ(Text("lblTotal"), "0");
  const QProgressBar* bar = Child<QProgressBar>("pbProgress");
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(Child<QPlainTextEdit>("memLog")->toPlainText().endsWith(" - Ignoring manual-pc (audit method is Manual)"))
      << Child<QPlainTextEdit>("memLog")->toPlainText().toStdString();
}

TEST_F(NetworkScanWindowTest, TheOpenerShowsTheSetupPageForAStoredNetwork) {
  // Stored enciphered with the network key, which the opener deciphers when it reads the row.
  const std::string password = lib::EncipherCredential("lab secret", lib::CipherKeys{}.networkKey);
  const std::string id = Sql("INSERT INTO qmNetworks (Description, NetType, RangeStart, RangeEnd, UserName, Password)"
                             " VALUES ('stored', 1, 1, 2, 'auditor', '" + password + "') RETURNING Id");
  RegisterNetworkWindows(*desk_);
  // The opener reads the stored network and shows the Scan Wizard on its setup page.
  desk_->openers.Open("scan-network", std::stoi(id));
  NetworkScanWindow* shown = ShownWindow<NetworkScanWindow>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->findChild<QStackedWidget*>()->currentIndex(), 0);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The window must be within 10 pixels of the screen's centre, measured as a Manhattan distance.
  EXPECT_LE((shown->frameGeometry().center() - screen.center()).manhattanLength(), 10) << "centred, not at the corner";
  // The known hosts path comes from the client settings that SetUp wrote.
  EXPECT_EQ(shown->findChild<QLineEdit*>("edKnownHosts")->text().toStdString(),
            SharedLab().sshd->Settings().knownHosts.string());
  shown->close();
}

}  // namespace
}  // namespace vex::client::testing
