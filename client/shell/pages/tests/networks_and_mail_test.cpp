// The main window's mail check, its server events, the Networks page's tree with its monitors and
// log, and the inventory commands, against vexserverd, PostgreSQL and a real POP3 server (dovecot)
// holding the help desk's mail. Scans are handed to a recording opener: nothing is scanned here.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/pages/home_page.h"
#include "client/shell/pages/inventory_commands.h"
#include "client/shell/pages/inventory_rules.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/pages/mail_check.h"
#include "client/shell/pages/network_page.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/session/tray_lock.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "vex/settings/setting_keys.h"
#include "pop3_mailbox.h"
#include "vex/lib/paths.h"

namespace vex::client::testing {
namespace {

using namespace std::chrono_literals;

// Pumps the Qt event loop in 20 ms slices until done() holds or the limit passes. The result is
// done() asked once more, so a condition met exactly at the deadline still counts.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = 60s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The names of the commands a view's pop-up offers, the menu closed without a choice.
QStringList PopUpCommands(QWidget* view) {
  QStringList offered;
  // The zero-delay timer can only run once events are processed, which happens while the slot
  // shows its menu in an event loop. It reads the visible, non-separator actions' object names,
  // then closes the menu so the emit below returns. With no pop-up open, the list stays empty.
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions())
      if (action->isVisible() && !action->isSeparator()) offered << action->objectName();
    menu->close();
  });
  emit view->customContextMenuRequested(QPoint(4, 4));
  return offered;
}

// Records each wave file asked for instead of playing it. It holds a reference to the fixture's
// list, so it must not outlive the fixture.
class RecordingPlayer : public SoundPlayer {
 public:
  explicit RecordingPlayer(QStringList& played) : played_(played) {}
  void Play(const QString& wave_file) override { played_ << wave_file; }

 private:
  QStringList& played_;
};

// Builds one message with CRLF line ends. The subject also forms the Message-ID, so two mails with
// different subjects never share an id.
std::string Mail(const std::string& subject) {
  return "From: Eve Fox <eve.fox@example.org>\r\nTo: desk@example.org\r\nSubject: " + subject +
         "\r\nMessage-ID: <" + subject + "@example.org>\r\nDate: Mon, 14 Dec 2026 09:00:00 +0000\r\n"
         "Content-Type: text/plain; charset=utf-8\r\n\r\nThe printer on the second floor is jammed.\r\n";
}

// Holds the server's tray lock as the tray program does while it runs.
class TrayProgram {
 public:
  // Opens or creates the server's lock file with owner-only rights and takes an exclusive,
  // non-blocking flock. It throws if the file cannot be opened or someone else holds the lock.
  // Closing the descriptor in the destructor frees the lock.
  explicit TrayProgram(const std::string& server)
      : file_(::open(QFile::encodeName(TrayLockPath(server)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (file_ < 0 || ::flock(file_, LOCK_EX | LOCK_NB) != 0) throw std::runtime_error("tray lock not taken");
  }
  ~TrayProgram() { ::close(file_); }

 private:
  int file_;
};

class NetworksAndMail : public PageTest {
 protected:
  // Runs once per suite. It points the server's POP settings at the local test mailbox and adds a
  // branch network with no monitors. It also adds two monitors to the first network. Ids are kept
  // as strings so they can be pasted into SQL.
  static void SetUpTestSuite() {
    PageTest::SetUpTestSuite();
    mailbox_ = new mail::testing::Pop3Mailbox;
    const SettingsFile settings(lib::WithTrailingSlash(server_->Folder().Path()) + "settings.ini");
    setting::WriteSetting(settings, setting::kPopServer, "127.0.0.1");
    setting::WriteSetting(settings, setting::kPopPort, mailbox_->Port());
    setting::WriteSetting(settings, setting::kPopUsername, mailbox_->User());
    setting::WriteSetting(settings, setting::kPopPassword, mail::testing::Pop3Mailbox::kPassword);
    network_ = Sql("SELECT min(Id) FROM qmNetworks");
    branch_ = Sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType) SELECT OwnerId, 'Branch office LAN', "
                  "'BRANCH', 0 FROM qmNetworks LIMIT 1 RETURNING Id");
    monitor_ = Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network_ + ", 'MONITOR-HQ') RETURNING Id");
    Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network_ + ", 'MONITOR-HQ2')");
  }
  // The mailbox is deleted before the base teardown stops the server.
  static void TearDownTestSuite() {
    delete mailbox_;
    PageTest::TearDownTestSuite();
  }

  // Each test opens a fresh admin window. Mail sound, a 500 ms event check and a suppressed scan
  // assistant are set first, so choosing an empty network asks nothing. The sound player is
  // swapped for the recorder. The scan and snapshot openers only note what they were handed.
  void SetUp() override {
    OpenWindow(kAdmin, kAdminPassword, [](ClientSettings& settings) {
      settings.WriteString("Mail Alert Sound", "/usr/share/sounds/new-mail.wav");
      settings.WriteInteger("Event Check Interval", 500);
      settings.WriteBool("Suppress Scan Assistant", true);
    });
    mail_ = window_->findChild<MailCheck*>();
    mail_->SetSoundPlayer(std::make_unique<RecordingPlayer>(played_));
    window_->GoTo(DeskhubPage::kNetworks);
    networks_ = window_->findChild<NetworksPage*>();
    // open records a scanned network's id; create_for records an audit as "id:description".
    desk_->openers.Register("scan-network", {.open = [this](std::int32_t id) { scans_ << QString::number(id); },
                                             .create_for = [this](const ItemLink& about) {
                                               audits_ << QString::number(about.id) + ":" + QString::fromStdString(about.description);
                                             }});
    desk_->openers.Register("snapshot-import", {.create = [this] { audits_ << "snapshot"; }});
  }

  // Returns null when no node of that kind has the id, which the deletion tests rely on.
  QTreeWidgetItem* Node(NetworksPage::NodeKind kind, const std::string& id) const {
    return networks_->NodeOf(kind, std::stoi(id));
  }
  // On a null node the assertion returns from Choose only; the test goes on but is already marked
  // failed.
  void Choose(QTreeWidgetItem* node) {
    ASSERT_NE(node, nullptr);
    networks_->Tree()->setCurrentItem(node);
    networks_->ChooseNode(node);
  }
  QString MailStatus() const { return window_->findChild<QLabel*>("statMail")->text(); }
  QAction* ToolbarDelete() const { return window_->findChild<QAction*>("miDelete"); }

  // The mailbox and seeded ids are shared by every test in the suite, so changes one test makes to
  // them are seen by the next.
  inline static mail::testing::Pop3Mailbox* mailbox_ = nullptr;
  inline static std::string network_, branch_, monitor_;
  MailCheck* mail_ = nullptr;
  NetworksPage* networks_ = nullptr;
  QStringList played_, scans_, audits_;
};

TEST_F(NetworksAndMail, CheckMailFetchesTwoMailsIntoTheInboxTellsTheirCountAndPlaysTheSoundOnce) {
  // Two mails make one check fetch a batch, so the count rises by 2 but the sound plays once.
  mailbox_->Deliver(Mail("Printer jammed"));
  mailbox_->Deliver(Mail("Password reset"));
  ListPage& messages = Visit(DeskhubPage::kMessages);
  const int before = desk_->services.Today().NewMessages;
  window_->Command("actCheckMail")->trigger();
  EXPECT_TRUE(mail_->Running());
  EXPECT_EQ(MailStatus(), "Checking for new messages");
  EXPECT_TRUE(window_->findChild<QProgressBar*>("gifMailProgress")->isVisible());
  {
    // A second check while one runs only says so.
    ModalAnswers answers;
    answers.ThenOk();
    window_->Command("actCheckMail")->trigger();
    ASSERT_EQ(answers.Said().size(), 1);
    EXPECT_EQ(answers.Said().front(), "VEX Deskhub is already in the process of checking for new messages.\n\r"
                                      "Please wait until the mail check has completed.");
  }
  ASSERT_TRUE(WaitFor([&] { return !mail_->Running(); }));
  EXPECT_FALSE(window_->findChild<QProgressBar*>("gifMailProgress")->isVisible());
  EXPECT_EQ(desk_->services.Today().NewMessages, before + 2);
  EXPECT_EQ(MailStatus(), QString("%1 new messages").arg(before + 2));
  EXPECT_EQ(played_, QStringList{"/usr/share/sounds/new-mail.wav"});
  // The Messages page was visited before the check, so its grid must show the new mails without a
  // manual refresh.
  const QStringList subjects = ColumnTexts(messages.Grid(), "Subject");
  EXPECT_TRUE(subjects.contains("Printer jammed")) << subjects.join(", ").toStdString();
  EXPECT_TRUE(subjects.contains("Password reset"));
  // The count is told in the language chosen since.
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(MailStatus(), QString("%1 nouveaux messages").arg(before + 2));
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(MailStatus(), QString("%1 new messages").arg(before + 2));

  // A check that brings nothing clears the count and plays nothing.
  window_->Command("actCheckMail")->trigger();
  ASSERT_TRUE(WaitFor([&] { return !mail_->Running(); }));
  EXPECT_EQ(MailStatus(), "");
  EXPECT_EQ(played_.size(), 1);
}

// The Inbox's count after a check, in each language's number: one mail fetched while every other
// was read, then none left unread (read elsewhere meanwhile).
TEST_F(NetworksAndMail, CheckMailTellsTheCountOfNewMessagesInEachLanguagesNumber) {
  // Marks every unread message (Status 0) in the Inbox (FolderId -1) as read (Status 1), so the
  // count starts at zero.
  const auto read_all = [] { Sql("UPDATE qmMessages SET Status = 1 WHERE FolderId = -1 AND Status = 0"); };
  read_all();
  window_->findChild<HomePage*>()->RefreshHome();  // the count the check starts from
  // Each case changes the mailbox or the database, checks mail, and reads the status in English,
  // then in French. French keeps the singular for zero ("0 nouveau message") where English uses
  // the plural.
  const struct {
    const char* name;
    std::function<void()> meanwhile;
    const char* english;
    const char* french;
  } cases[] = {
      {"one new mail", [] { mailbox_->Deliver(Mail("Toner low")); }, "1 new message", "1 nouveau message"},
      {"none left unread", read_all, "0 new messages", "0 nouveau message"},
  };
  // The cases run in order and share state: "none left unread" marks read the mail the first case
  // fetched, so the check finds 0.
  for (const auto& one : cases) {
    one.meanwhile();
    window_->Command("actCheckMail")->trigger();
    ASSERT_TRUE(WaitFor([&] { return !mail_->Running(); })) << one.name;
    EXPECT_EQ(MailStatus().toStdString(), one.english) << one.name;
    SetLanguage(desk_->access.Settings(), kFrench);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(MailStatus().toStdString(), one.french) << one.name;
    SetLanguage(desk_->access.Settings(), kEnglish);
    QCoreApplication::sendPostedEvents();
  }
}

// The customer's answer to a call awaiting him: once Check Mail fetched it, the Help Calls page
// shows the call awaiting the help desk, without Refresh.
TEST_F(NetworksAndMail, AReplyFetchedByCheckMailShowsItsCallsNewStatusOnTheHelpCallsPage) {
  // A call in status 4 is listed as Awaiting Customer; after the reply is fetched the test expects
  // status 3, shown as Awaiting Helpdesk.
  const std::string call = Sql("INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES "
                               "(LOCALTIMESTAMP, 'Scanner offline', 4, 3) RETURNING Id");
  // The activity filter is widened to every call, so the new call is listed whatever its activity.
  desk_->lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  // Finds the call's row by Id and reads its Status cell; an empty string means the row is not
  // listed.
  const auto status = [&] {
    const auto row = calls.Grid().List().Model().Table().Locate("Id", data::Value(std::stoi(call)));
    return row ? ColumnTexts(calls.Grid(), "Status").at(static_cast<int>(*row)).toStdString() : std::string();
  };
  ASSERT_EQ(status(), "Awaiting Customer");
  std::string reply = Mail("Re: Scanner offline");
  // The tracking tag in the body is what ties the reply to the call.
  reply += "<VEX Tracking No.>" + call + "</VEX Tracking No.>\r\n";
  mailbox_->Deliver(reply);
  window_->Command("actCheckMail")->trigger();
  ASSERT_TRUE(WaitFor([&] { return !mail_->Running(); }));
  EXPECT_EQ(Sql("SELECT Status FROM qmHelpcalls WHERE Id = " + call), "3");
  EXPECT_EQ(status(), "Awaiting Helpdesk");
}

// A mailbox that cannot be reached: the technician who asked for mail is told in the status bar,
// in his language, and no box interrupts him.
TEST_F(NetworksAndMail, CheckMailTellsInTheStatusBarThatTheMailboxCouldNotBeReached) {
  const SettingsFile settings(lib::WithTrailingSlash(server_->Folder().Path()) + "settings.ini");
  // Port 1 makes the connection fail. The real port is written back right after the check, because
  // the settings file is shared by every later test.
  setting::WriteSetting(settings, setting::kPopPort, 1);
  ModalAnswers answers;
  answers.ThenOk();
  window_->Command("actCheckMail")->trigger();
  ASSERT_TRUE(WaitFor([&] { return !mail_->Running(); }));
  setting::WriteSetting(settings, setting::kPopPort, mailbox_->Port());
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
  // The sentence shows whole in the status bar.
  const auto whole = [this] {
    QApplication::processEvents();
    const auto* label = window_->findChild<QLabel*>("statMail");
    return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text());
  };
  EXPECT_EQ(MailStatus().toStdString(), "The mailbox could not be reached: no new mail was fetched.");
  EXPECT_TRUE(whole());
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(MailStatus().toStdString(), "La boîte aux lettres est injoignable\u00a0: aucun nouveau message n'a été relevé.");
  EXPECT_TRUE(whole());
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
}

TEST_F(NetworksAndMail, ClosingTheWindowDuringACheckStopsItsThreadWithinTheGrace) {
  // The window is closed while the check is still running; the close must return within 2 seconds
  // with the mail thread stopped.
  window_->Command("actCheckMail")->trigger();
  const auto start = std::chrono::steady_clock::now();
  window_->close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_FALSE(mail_->Running());
  // Dropping the window right away, then pumping events, would surface any late callback from the
  // check into a deleted window.
  window_.reset();  // nothing of the check is left to call the window
  QApplication::processEvents();
}

TEST_F(NetworksAndMail, ASecondClientsMailCheckReachesThisWindowAsANewMailEvent) {
  // The event threads must be running before the server raises its event, or this window would
  // never hear of the new mail.
  ASSERT_TRUE(WaitFor([&] { return window_->EventThreadsRunning(); }));
  const TrayProgram tray(server_->Address());  // the window then plays the sound too
  ListPage& messages = Visit(DeskhubPage::kMessages);
  mailbox_->Deliver(Mail("Scanner offline"));
  // A second client is opened, and the check is started on the server with the admin token, not
  // from this window. The window learns of the mail only through the server's event: it plays the
  // sound and refreshes its Messages grid.
  ClientDesk other(server_->Address());
  ASSERT_EQ(server_->Service().CheckMail(server_->AdminToken()), contract::TResultCode::VEX_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return !played_.isEmpty(); }, 20s));
  EXPECT_TRUE(ColumnTexts(messages.Grid(), "Subject").contains("Scanner offline"));
}

TEST_F(NetworksAndMail, WithoutTheTrayProgramANewMailEventPlaysNothing) {
  // No tray lock is held yet, so nothing plays; once the lock is held, one call plays exactly
  // once.
  mail_->NewMessages();
  EXPECT_TRUE(played_.isEmpty());
  const TrayProgram tray(server_->Address());
  mail_->NewMessages();
  EXPECT_EQ(played_.size(), 1);
  // The lock path is built from a digest of the server string, so no part of a URL such as "http:"
  // reaches the file name.
  EXPECT_FALSE(TrayLockPath("http://127.0.0.1:8080").contains("http:")) << "the server string is digested";
}

TEST_F(NetworksAndMail, TheTreeHoldsTheDisconnectedMachinesThenEachNetworkWithItsMonitors) {
  QTreeWidget* tree = networks_->Tree();
  // Three top-level nodes: Disconnected Machines first, then the two networks, with Branch office
  // LAN listed before Head office LAN.
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Disconnected Machines");
  EXPECT_EQ(tree->topLevelItem(1)->text(0), "Branch office LAN");
  EXPECT_EQ(tree->topLevelItem(2)->text(0), "Head office LAN");
  // The head office network holds the two monitors seeded for the suite; the branch network holds
  // none.
  ASSERT_EQ(tree->topLevelItem(2)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(2)->child(0)->text(0), "MONITOR-HQ");
  EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);

  // Choosing a network shows grid 0, its connections ordered by RemoteName as the SQL check orders
  // them, and makes Scan Network visible.
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  EXPECT_EQ(networks_->Machines().ShownGrid(), 0);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kNetworks), "Head office LAN");
  EXPECT_EQ(Keys(networks_->Machines().Grid()), Sql("SELECT string_agg(Id::text, ',' ORDER BY RemoteName) FROM "
                                                    "qmNetworkMachines WHERE NetworkId = " + network_));
  EXPECT_TRUE(window_->Command("actScanNetwork")->isVisible());

  // The Disconnected Machines node shows grid 1. It has no scan, no network to delete and three
  // pop-up commands. Audit there goes to the snapshot importer instead.
  Choose(tree->topLevelItem(0));
  EXPECT_EQ(networks_->Machines().ShownGrid(), 1);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kNetworks), "Disconnected Machines");
  EXPECT_FALSE(window_->Command("actScanNetwork")->isVisible());
  EXPECT_FALSE(networks_->Command("actDeleteNetworks")->isEnabled());
  EXPECT_EQ(PopUpCommands(networks_->Machines().Grid(1).View()),
            (QStringList{"actNewNetworkMachine", "actFieldChooser", "actWhatsThis"}));
  window_->Command("actAuditMachine")->trigger();
  EXPECT_EQ(audits_, QStringList{"snapshot"});
}

TEST_F(NetworksAndMail, ScanAndAuditHandTheChosenNetworkToTheScanWindowsOpener) {
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  window_->Command("actScanNetwork")->trigger();
  EXPECT_EQ(scans_, QStringList{QString::fromStdString(network_)});
  ListGrid& grid = networks_->Machines().Grid(0);
  // Rows 0 and 2 are selected, so the audit names exactly those two machines, in row order, after
  // the network id.
  grid.View()->selectionModel()->select(grid.Rows().IndexOfRow(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  grid.View()->selectionModel()->select(grid.Rows().IndexOfRow(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window_->Command("actAuditMachine")->trigger();
  const auto name = [&](int row) { return QString::fromStdString(grid.List().Model().Value(row, "RemoteName").AsString()); };
  EXPECT_EQ(audits_, QStringList{QString::fromStdString(network_) + ":" + name(0) + "," + name(2)});

  // A network without machines offers its scan once the user has not declined it for good.
  desk_->access.Settings().WriteBool("Suppress Scan Assistant", false);
  ModalAnswers answers;
  answers.Then([](QWidget* box) {
    box->findChild<QCheckBox*>("chkDontShowAgain")->setChecked(true);
    Click(box, "btnYes");
  });
  Choose(Node(NetworksPage::NodeKind::kNetwork, branch_));
  // No answer left pending shows the box did appear; the scan went to the branch network and the
  // suppression was written back.
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(scans_.last(), QString::fromStdString(branch_));
  EXPECT_TRUE(desk_->access.Settings().ReadBool("Suppress Scan Assistant", false));
}

TEST_F(NetworksAndMail, AMonitorsEventsAreLoggedAndShownWhileItIsChosen) {
  // Monitor events are fed straight to the window through its event interface.
  auto& events = static_cast<lib::IVexMonitorEventImplementor&>(*window_);
  contract::TMonitorEvent event;
  event.EventId = contract::TMonitorEventId::mevScanStart;
  event.EventDate = ToOleDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5))).value;
  const int monitor = std::stoi(monitor_);
  // The monitor is not chosen, so the event is only stored and the log stays hidden.
  events.MonitorEventReceived(monitor, event);  // not chosen: kept only
  EXPECT_FALSE(networks_->Log()->isVisible());

  Choose(Node(NetworksPage::NodeKind::kMonitor, monitor_));
  EXPECT_TRUE(networks_->Log()->isVisible());
  // Fast monitor polling is on only while a monitor is chosen on the shown Networks page.
  EXPECT_TRUE(window_->FastMonitorPolling());
  EXPECT_EQ(networks_->Machines().ShownGrid(), 0) << "the monitor's network shows its machines";
  QStringList lines = networks_->Log()->toPlainText().split('\n');
  // The log holds a leading "Listening for events..." line and then the event stored before the
  // monitor was chosen, stamped in "MMM dd hh:mm".
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(" - Listening for events..."));
  EXPECT_EQ(lines[1], QLocale().toString(QDateTime(QDate(2026, 3, 2), QTime(9, 5)), "MMM dd hh:mm") + " - Scan started");
  event.EventId = contract::TMonitorEventId::mevScanComplete;
  events.MonitorEventReceived(monitor, event);
  // An event from another monitor must not reach this log, so only the scan-complete line is
  // added: three lines in all.
  events.MonitorEventReceived(monitor + 1, event);  // another monitor's
  lines = networks_->Log()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].endsWith(" - Scan Complete"));

  // Leaving the page slows the monitor's polling; coming back speeds it up again.
  window_->GoTo(DeskhubPage::kMachines);
  EXPECT_FALSE(window_->FastMonitorPolling());
  window_->GoTo(DeskhubPage::kNetworks);
  EXPECT_TRUE(window_->FastMonitorPolling());
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  EXPECT_FALSE(networks_->Log()->isVisible());
  EXPECT_FALSE(window_->FastMonitorPolling());
}

TEST(MonitorEventLog, KeepsTheLatestLinesOfEachMonitorWithTheirTextsCut) {
  MonitorEventLog log;
  const QDateTime at(QDate(2026, 3, 2), QTime(9, 5));
  // kLinesPerMonitor + 1 lines are added, numbered 0 to kLinesPerMonitor. Only the latest
  // kLinesPerMonitor stay, so "0" is dropped and "1" comes first.
  for (std::size_t i = 0; i <= MonitorEventLog::kLinesPerMonitor; ++i) log.Add(1, at, QString::number(i));
  log.Add(2, at, QString(300, 'x'));
  const QStringList lines = log.Lines(1);
  ASSERT_EQ(lines.size(), static_cast<int>(MonitorEventLog::kLinesPerMonitor));
  EXPECT_TRUE(lines.front().endsWith(" - 1"));
  // A 300-character text is cut to its first 255 characters.
  EXPECT_EQ(log.Lines(2).front(), MonitorLogLine(at, QString(255, 'x')));
  // A monitor that never reported gives an empty list.
  EXPECT_TRUE(log.Lines(3).isEmpty());
}

TEST_F(NetworksAndMail, DeletingTheSelectedNetworksListsTheDisconnectedMachinesAndStoresTheDeletions) {
  const std::string first = Sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType) SELECT OwnerId, "
                                "'Lab one', 'LAB1', 0 FROM qmNetworks LIMIT 1 RETURNING Id");
  const std::string second = Sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType) SELECT OwnerId, "
                                 "'Lab two', 'LAB2', 0 FROM qmNetworks LIMIT 1 RETURNING Id");
  // The tree is reloaded so the two networks added behind the client's back get nodes.
  window_->RefreshWithStatus("refNetworks", "");
  Choose(Node(NetworksPage::NodeKind::kNetwork, first));
  QTreeWidget* tree = networks_->Tree();
  // The second network and the Disconnected Machines node are added to the selection; only the two
  // networks can be deleted.
  Node(NetworksPage::NodeKind::kNetwork, second)->setSelected(true);
  tree->topLevelItem(0)->setSelected(true);
  ModalAnswers answers;
  answers.ThenAnswer(true);
  networks_->DeleteNetworks();
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the selected networks?"});
  // One question covers both networks, and both are archived (IsArchived no longer 0) rather than
  // removed from the table.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmNetworks WHERE IsArchived = 0 AND Id IN (" + first + ", " + second + ")"), "0");
  EXPECT_EQ(Node(NetworksPage::NodeKind::kNetwork, first), nullptr);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Disconnected Machines");
  // The chosen network went: the node the tree chooses now lists its machines under its name.
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  EXPECT_EQ(networks_->Machines().ShownGrid(), 1);
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kNetworks).toStdString(), "Disconnected Machines");
}

// File > Delete and the toolbar's Delete (one command) delete the monitor chosen in the tree, with
// the question of its own Delete, and then the chosen network again.
TEST_F(NetworksAndMail, DeleteWhileAMonitorIsChosenDeletesTheMonitor) {
  // A monitor is added under the branch network and the monitors are reloaded so the tree shows
  // it.
  const std::string monitor =
      Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + branch_ + ", 'MONITOR-BRANCH') RETURNING Id");
  window_->RefreshWithStatus("refMonitors", "");
  Choose(Node(NetworksPage::NodeKind::kMonitor, monitor));
  ASSERT_TRUE(ToolbarDelete()->isVisible() && ToolbarDelete()->isEnabled());
  EXPECT_EQ(ToolbarDelete()->toolTip(), "Delete the selected monitor");
  ModalAnswers answers;
  // The first question is answered No and the second Yes, so one delete is refused and the next
  // goes through.
  answers.ThenAnswer(false).ThenAnswer(true);
  ToolbarDelete()->trigger();
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmMonitors WHERE Id = " + monitor), "0") << "kept when the user says no";
  ToolbarDelete()->trigger();
  ASSERT_EQ(answers.Said().size(), 2);
  // The question may be preceded by other text, so only its end is compared.
  EXPECT_TRUE(answers.Said().back().endsWith("Are you sure you want to delete the selected monitor?"));
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmMonitors WHERE Id = " + monitor), "1");
  EXPECT_EQ(Node(NetworksPage::NodeKind::kMonitor, monitor), nullptr);
  // Once the monitor is gone the command's tooltip speaks of the network again.
  EXPECT_EQ(ToolbarDelete()->toolTip(), "Delete the selected network");
}

TEST_F(NetworksAndMail, SettingTheAlertLevelSavesTheFoundConnectionsAndTellsEachMissingOne) {
  ServerList& connections = desk_->lists.List("refConnections");
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  const std::int32_t first = connections.Model().Value(0, "Id").AsInt32();
  const std::int32_t second = connections.Model().Value(1, "Id").AsInt32();
  QuietPrompts prompts;
  // The missing id 999999 is told once and skipped. The call still succeeds, and both found
  // connections get alert level 2.
  EXPECT_TRUE(SetConnectionAlertLevels(connections, {first, 999999, second}, 2, prompts));
  EXPECT_EQ(prompts.said, QStringList{"Unable to locate selected connection"});
  EXPECT_EQ(Sql("SELECT string_agg(AlertLevel::text, ',') FROM qmNetworkMachines WHERE Id IN (" + std::to_string(first) +
                ", " + std::to_string(second) + ")"),
            "2,2");
}

TEST_F(NetworksAndMail, InstallPartsLooksUpEveryPartBeforeMovingAny) {
  ListPage& parts = Visit(DeskhubPage::kSpareParts);
  ServerList& list = parts.Grid().List();
  const std::int32_t disk = std::stoi(Sql("SELECT Id FROM qmPNPDevices WHERE SerialNumber = 'SG-1001'"));
  const std::int32_t machine = std::stoi(Sql("SELECT min(Id) FROM qmMachines"));
  // A missing part makes the whole call throw before any part moves: no pending changes, and the
  // disk still has no machine.
  EXPECT_THROW(InstallParts(list, {disk, 999999}, machine), std::runtime_error);
  EXPECT_FALSE(list.Model().Table().HasChanges());
  EXPECT_EQ(Sql("SELECT coalesce(MachineId::text, 'none') FROM qmPNPDevices WHERE Id = " + std::to_string(disk)), "none");

  // The command: with no part chosen it says so and asks for no machine; the picked machine takes
  // the selected parts.
  int picks = 0;
  // The machine picker always returns the same machine and counts how often it was asked.
  desk_->openers.Register("qmMachines", {.pick = [machine, &picks]() -> std::optional<std::int32_t> {
                            ++picks;
                            return machine;
                          }});
  // With nothing selected, the command only says so and never opens the picker.
  parts.Grid().View()->clearSelection();
  {
    ModalAnswers answers;
    answers.ThenOk();
    window_->Command("actInstallParts")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Please select the spare parts to install."});
    EXPECT_EQ(picks, 0);
  }
  // Selecting the disk's row lets the command move it to the picked machine, after which the part
  // leaves the spare list.
  const int row = RowOfKey(list, disk).value();
  parts.Grid().View()->selectionModel()->select(parts.Grid().Rows().IndexOfRow(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window_->Command("actInstallParts")->trigger();
  EXPECT_EQ(Sql("SELECT MachineId FROM qmPNPDevices WHERE Id = " + std::to_string(disk)), std::to_string(machine));
  EXPECT_FALSE(RowOfKey(list, disk)) << "an installed part is no longer spare";
}

TEST_F(NetworksAndMail, DisconnectRemovesTheSelectedConnections) {
  const std::string machine = Sql("SELECT Id FROM qmMachines WHERE MachineName = 'WAREHOUSE-PC'");
  // A connection is inserted for a known machine, and the connections are reloaded so grid 0 lists
  // it.
  const std::string connection = Sql("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName, AlertLevel, Status) "
                                     "VALUES (" + network_ + ", " + machine + ", 'warehouse-pc', 0, 0) RETURNING Id");
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  ListPage& machines = networks_->Machines();
  window_->RefreshWithStatus("refConnections", "");
  const int row = RowOfKey(machines.Grid(0).List(), std::stoi(connection)).value();
  machines.Grid(0).View()->selectionModel()->select(machines.Grid(0).Rows().IndexOfRow(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ModalAnswers answers;
  answers.ThenAnswer(true);
  // The machines page's own Delete asks once and then archives the connection, dropping its row.
  machines.Command("actDelete")->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to remove the selected network connections?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmNetworkMachines WHERE IsArchived = 0 AND Id = " + connection), "0");
  EXPECT_FALSE(RowOfKey(machines.Grid(0).List(), std::stoi(connection)));
}

// The connections reloading while the Alerts page shows (an alert handled, a machine window
// saved) leave that page's toolbar alone: no Scan Network, Audit or Disconnect there.
TEST_F(NetworksAndMail, TheNetworksPagesCommandsActOnlyWhileItShows) {
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  ListGrid& connections = networks_->Machines().Grid(0);
  ASSERT_GT(connections.List().Model().rowCount(), 0);
  const std::int32_t connection = connections.List().Model().Value(0, "Id").AsInt32();
  // Clicking a connection row hands Delete to the list, shown as Disconnect.
  ClickRow(connections, 0);
  EXPECT_EQ(ToolbarDelete()->text(), "Disconnect");

  ListPage& alerts = Visit(DeskhubPage::kAlerts);
  alerts.Grid().View()->expandAll();
  alerts.Grid().View()->selectionModel()->select(alerts.Grid().Rows().IndexOfRow(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Auto-handling an alert and reloading the connections while Alerts shows must not bring back
  // the Networks page's commands.
  window_->Command("actAutoHandle")->trigger();
  window_->RefreshWithStatus("refConnections", "");
  EXPECT_FALSE(window_->Command("actScanNetwork")->isVisible());
  EXPECT_FALSE(window_->Command("actAuditMachine")->isVisible());
  EXPECT_FALSE(ToolbarDelete()->isVisible()) << "the Alerts page deletes nothing";
  ModalAnswers answers;
  answers.ThenAnswer(true);
  // Triggering the hidden Delete asks nothing, and the connection stays unarchived.
  ToolbarDelete()->trigger();
  EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(", ").toStdString();
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmNetworkMachines WHERE Id = " + std::to_string(connection)), "0");
}

// A click on a row already selected gives Delete back to the rows after the tree took it.
TEST_F(NetworksAndMail, AClickOnTheSelectedRowGivesDeleteToTheList) {
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  ListGrid& connections = networks_->Machines().Grid(0);
  // The row is clicked, then the network node chosen again, which takes Delete back to the tree
  // while the row stays selected.
  ClickRow(connections, 0);
  Choose(Node(NetworksPage::NodeKind::kNetwork, network_));
  ASSERT_EQ(ToolbarDelete()->text(), "Delete");
  ASSERT_FALSE(connections.SelectedRows().empty());
  // Clicking the row already selected hands Delete back to the list.
  ClickRow(connections, 0);
  EXPECT_EQ(ToolbarDelete()->text(), "Disconnect");

  ListGrid& disconnected = networks_->Machines().Grid(1);
  Choose(networks_->Tree()->topLevelItem(0));
  ASSERT_GT(disconnected.List().Model().rowCount(), 0);
  ClickRow(disconnected, 0);
  // On the Disconnected Machines node the tree has nothing to delete, so Delete is disabled until
  // a row is clicked again.
  Choose(networks_->Tree()->topLevelItem(0));
  EXPECT_FALSE(ToolbarDelete()->isEnabled()) << "no network to delete";
  ClickRow(disconnected, 0);
  EXPECT_TRUE(ToolbarDelete()->isEnabled());
  EXPECT_EQ(ToolbarDelete()->toolTip(), "Delete the selected item(s)");
}

TEST_F(NetworksAndMail, AutoHandleHandsTheSelectedAlertsToTheServersRulesAndShowsWhatIsLeft) {
  ListPage& alerts = Visit(DeskhubPage::kAlerts);
  ListGrid& grid = alerts.Grid();
  grid.View()->expandAll();
  // Every alert row is selected after expanding all groups, so the whole summary goes to the
  // server's rules.
  for (int row = 0; row < grid.List().Model().rowCount(); ++row)
    grid.View()->selectionModel()->select(grid.Rows().IndexOfRow(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_FALSE(grid.SelectedRows().empty());
  const std::string before = Sql("SELECT count(*) FROM qmAlertSummary");
  window_->Command("actAutoHandle")->trigger();
  const std::string left = Sql("SELECT count(*) FROM qmAlertSummary");
  // Fewer summary rows must remain, and the grid must show exactly the rows that are left.
  EXPECT_LT(std::stoi(left), std::stoi(before)) << "new devices are accepted, missing ones retired";
  EXPECT_EQ(grid.List().Model().rowCount(), std::stoi(left));
}

}  // namespace
}  // namespace vex::client::testing
