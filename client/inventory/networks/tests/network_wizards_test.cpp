// The network and machine wizards and the network and monitor windows driven offscreen against
// vexserverd over HTTP on loopback. Nothing is scanned: ranges are only stored, and the machine
// wizard's snapshots are posted without reaching any machine.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

#include "client/inventory/audit/snapshot_file.h"
#include "client/inventory/machines/machine_window.h"
#include "client/inventory/networks/address_range.h"
#include "client/inventory/networks/machine_wizard.h"
#include "client/inventory/networks/monitor_details_window.h"
#include "client/inventory/networks/network_browser.h"
#include "client/inventory/networks/network_details_window.h"
#include "client/inventory/networks/network_wizard.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/operation_gate.h"
#include "client/shell/windows/tests/served_client.h"
#include "client/shell/windows/tests/shown_window.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/lib/credential_cipher.h"
#include "vex/lib/dotted_ip.h"

namespace vex::client::testing {
namespace {

using namespace std::chrono_literals;

// Prompts that answer questions as told and keep them.
class ScriptedPrompts : public QuietPrompts {
 public:
  // Records each confirmation question in `asked` and answers with `yes`, so a test can refuse a
  // question, check its exact wording, then flip `yes` and try again.
  bool AskConfirm(const QString& text) override {
    asked.push_back(text);
    return yes;
  }
  // Records the question and always declines; the bool passed by reference is left as the caller
  // set it.
  bool AskAssistant(const QString& text, bool&) override {
    asked.push_back(text);
    return false;
  }
  // Starts as true so that wizards in tests which never set it go past their confirmation
  // questions.
  bool yes = true;
  QStringList asked;
};

// An office network holding one domain, for the tree's browsing.
class FakeBrowser : public NetworkBrowser {
 public:
  // A null entry asks for the top level and gets one network container. Expanding "Office Network"
  // yields the single domain SALES, whose comment and provider the wizard copies into its details
  // page. Any other entry, including SALES itself, has no children.
  std::vector<BrowseEntry> Browse(const BrowseEntry* under) override {
    if (under == nullptr)
      return {{.display_type = BrowseEntry::kNetwork, .usage = BrowseEntry::kContainer, .remote_name = "Office Network"}};
    if (under->remote_name == "Office Network")
      return {{.display_type = BrowseEntry::kDomain, .remote_name = "SALES", .comment = "Sales floor", .provider = "LanProvider"}};
    return {};
  }
  // Does nothing, so ranges the wizard hands to the browser leave no trace here; the tests read
  // them back from the server instead.
  void RememberRange(std::uint32_t, std::uint32_t) override {}
};

// Builds the expected stored form of a password by enciphering it with the network key of a
// default-constructed CipherKeys. Tests compare the server's Password column with this.
std::string Stored(const std::string& password) { return lib::EncipherCredential(password, lib::CipherKeys{}.networkKey); }

class NetworkWizardsTest : public ::testing::Test {
 protected:
  // One server serves the whole suite, so rows from earlier tests stay in its tables. That is why
  // each test uses its own network descriptions and machine names.
  static void SetUpTestSuite() { server_ = new ServedServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // Logs on as the administrator before the Desk is built, so every window a test opens talks to
  // the served server under that session. The check is EXPECT, so a failed logon is reported but
  // the fixture still finishes construction.
  NetworkWizardsTest() {
    EXPECT_TRUE(LogonAttempt(client_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, QString::fromStdString(kAdminPassword), false}));
    desk_ = std::make_unique<Desk>(client_.access, check_, prompts_);
  }

  // Runs one statement on the server's catalog and returns its single value as text; counts, ids
  // and booleans all come back as strings.
  static std::string Sql(const std::string& statement) {
    return service::testing::QueryValue(server_->Catalog(), statement);
  }
  // Inserts a range network (NetType 1) with both bounds zero and returns its new id as text,
  // ready for std::stoi or for splicing into later SQL.
  static std::string NewNetwork(const std::string& description) {
    return Sql("INSERT INTO qmNetworks (Description, NetType, RangeStart, RangeEnd) VALUES ('" + description +
               "', 1, 0, 0) RETURNING Id");
  }
  // Finds a child widget by object name and reports the name when it is missing, so a renamed
  // widget shows up in the failure output.
  template <class W>
  static W* Child(QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Set(QWidget& window, const char* edit, const QString& text) { Child<QLineEdit>(window, edit)->setText(text); }
  static void Press(QWidget& window, const char* button) { Child<QPushButton>(window, button)->click(); }

  // Through the wizard's three pages to its OK; the wizard's page at the end.
  NetworkWizard::Page AddRange(NetworkWizard& wizard, const QString& from, const QString& to, const QString& password) {
    // Prepare resets the wizard, so one wizard can take several ranges in one test. After each
    // Next the helper returns at once if the wizard stayed put. The page it returns therefore
    // tells the caller which step refused: kNetworkType for the addresses, kCredentials for the
    // password.
    wizard.Prepare();
    Child<QRadioButton>(wizard, "rbRange")->setChecked(true);
    Set(wizard, "edFrom", from);
    Set(wizard, "edTo", to);
    Press(wizard, "btnNext");
    if (wizard.CurrentPage() != NetworkWizard::kCredentials) return wizard.CurrentPage();
    Set(wizard, "edUserName", "OFFICE\\auditor");
    Set(wizard, "edPassword", password);
    Press(wizard, "btnNext");
    if (wizard.CurrentPage() != NetworkWizard::kDetails) return wizard.CurrentPage();
    Press(wizard, "btnOK");
    return wizard.CurrentPage();
  }
  // The snapshot file of `audit` in the client's folder.
  std::string WrittenSnapshot(const contract::TMachineAudit& audit) {
    // Names the file after the machine with the .vxs suffix in the client's folder. Writing the
    // same audit twice gives the same path.
    const std::string path = client_.Folder() + audit.MachineName + ".vxs";
    audit::WriteSnapshot(path, audit);
    return path;
  }
  // The wizard's snapshot page given the file, and its OK pressed.
  static void ImportSnapshot(MachineWizard& wizard, std::optional<std::int32_t> network, const std::string& path) {
    // The network is optional: std::nullopt imports a snapshot that belongs to no network, and the
    // confirmation wording changes accordingly.
    wizard.Prepare(MachineWizard::kSnapshot, network);
    Set(wizard, "edSnapshotFile", QString::fromStdString(path));
    Press(wizard, "btnOK");
  }
  // Whether the scan window's post has ended, waited for up to 20 s.
  static bool PostEnded(const NetworkScanWindow& scan) {
    // The post runs while events are processed, so qWait polls every 20 ms and keeps the event
    // loop turning. The result is true only if scanning stopped before the deadline.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (scan.IsScanning() && std::chrono::steady_clock::now() < deadline) QTest::qWait(20);
    return !scan.IsScanning();
  }
  // Reads one column of a network row. `field` is pasted into the SELECT list, so it may also be
  // an expression, as the domain test's concat_ws check uses.
  std::string Field(std::int32_t network, const char* field) {
    return Sql(std::string("SELECT ") + field + " FROM qmNetworks WHERE Id = " + std::to_string(network));
  }

  // Set in SetUpTestSuite before any fixture is constructed, which client_ relies on when it reads
  // the address.
  static inline ServedServer* server_ = nullptr;
  // Members are initialised in declaration order: client_ needs server_, and check_ needs prompts_
  // declared above it. desk_ is filled in the constructor only after the logon.
  ClientDesk client_{server_->Address()};
  ScriptedPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  std::unique_ptr<Desk> desk_;
  FakeBrowser browser_;
};

TEST_F(NetworkWizardsTest, ARangeIsStoredInOrderWithItsPasswordEncipheredWholeBlanksAndAll) {
  // The addresses are typed highest first and the password has leading, inner and trailing blanks.
  // The test then checks that the bounds are swapped into order and that the blanks are enciphered
  // rather than trimmed.
  NetworkWizard wizard(*desk_, browser_);
  const QString password = " pass word  ";
  AddRange(wizard, "10.0.0.20", "10.0.0.1", password);
  // On failure, prints every message the wizard showed, joined by '|', to say why it did not
  // accept.
  ASSERT_EQ(wizard.result(), QDialog::Accepted) << prompts_.said.join('|').toStdString();
  const std::int32_t id = wizard.StoredId();
  EXPECT_EQ(Field(id, "Description"), "10.0.0.1 to 10.0.0.20");
  EXPECT_EQ(Field(id, "NetType"), "1");
  EXPECT_EQ(Field(id, "DisplayType"), "12");
  EXPECT_EQ(Field(id, "Status"), "Not Scanned");
  // Bounds are stored as the numeric form StrToIP gives, printed in decimal as the SQL returns
  // them.
  EXPECT_EQ(Field(id, "RangeStart"), std::to_string(*lib::StrToIP("10.0.0.1")));
  EXPECT_EQ(Field(id, "RangeEnd"), std::to_string(*lib::StrToIP("10.0.0.20")));
  EXPECT_EQ(Field(id, "UserName"), "OFFICE\\auditor");
  const std::string stored = Field(id, "Password");
  EXPECT_EQ(stored, Stored(password.toStdString()));
  // Deciphering the stored value with the same key must give back the exact text typed.
  EXPECT_EQ(lib::DecipherCredential(stored, lib::CipherKeys{}.networkKey), password.toStdString());
}

TEST_F(NetworkWizardsTest, RangesAcrossTheSignBitAndToTheLastAddressKeepTheirBounds) {
  struct Case {
    const char* from;
    const char* to;
  };
  for (const Case c : {Case{"128.0.0.5", "127.255.255.250"}, Case{"255.255.255.0", "255.255.255.255"}}) {
    NetworkWizard wizard(*desk_, browser_);
    AddRange(wizard, c.from, c.to, "");
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << c.from;
    // Read back through the details window, as the user sees them.
    NetworkDetailsWindow* details = NetworkDetailsWindow::Open(*desk_, wizard.StoredId());
    ASSERT_NE(details, nullptr);
    // The expected bounds come from the same parsing the client uses, so the test checks the round
    // trip through storage rather than a hard-coded text. std::get throws if the texts did not
    // parse.
    const auto range = std::get<AddressRange>(RangeOfTexts(c.from, c.to));
    EXPECT_EQ(Child<QLineEdit>(*details, "edRangeStart")->text().toStdString(), AddressText(range.first));
    EXPECT_EQ(Child<QLineEdit>(*details, "edRangeEnd")->text().toStdString(), AddressText(range.last));
    // Showing the stored bounds must not count as an edit, so Cancel below closes without a
    // question.
    EXPECT_FALSE(details->HasChanges()) << c.from;
    details->CancelAction()->trigger();
  }
}

TEST_F(NetworkWizardsTest, ARangeOfMoreThan65536AddressesIsKeptOnlyWhenTheUserConfirms) {
  NetworkWizard wizard(*desk_, browser_);
  // The first attempt refuses the size question, so the range must not get past the first page.
  prompts_.yes = false;
  EXPECT_EQ(AddRange(wizard, "10.0.0.0", "10.1.0.0", ""), NetworkWizard::kNetworkType);
  ASSERT_EQ(prompts_.asked.size(), 1);
  EXPECT_TRUE(prompts_.asked.front().contains("65537")) << prompts_.asked.front().toStdString();
  prompts_.asked.clear();
  EXPECT_EQ(AddRange(wizard, "10.0.0.0", "10.0.255.255", ""), NetworkWizard::kDetails);
  EXPECT_TRUE(prompts_.asked.isEmpty()) << "65536 addresses are not asked about";
  prompts_.yes = true;
  // The same oversized range, now confirmed, is accepted.
  AddRange(wizard, "10.0.0.0", "10.1.0.0", "");
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(NetworkWizardsTest, TheWizardRefusesWhatItCannotStoreWithAMessage) {
  NetworkWizard wizard(*desk_, browser_);
  // An octet of 300 is refused on the first page. A 33-character password is refused on the
  // credentials page, one over the 32 the message allows.
  EXPECT_EQ(AddRange(wizard, "10.0.0.1", "10.0.0.300", ""), NetworkWizard::kNetworkType);
  EXPECT_EQ(AddRange(wizard, "10.0.0.1", "10.0.0.9", QString(33, 'x')), NetworkWizard::kCredentials);
  // A domain network with an empty remote name is the third refusal; the three messages must come
  // in this order.
  wizard.Prepare();
  Child<QRadioButton>(wizard, "rbDomain")->setChecked(true);
  Child<QLineEdit>(wizard, "edRemoteName")->clear();
  Press(wizard, "btnNext");
  EXPECT_EQ(prompts_.said,
            (QStringList{"10.0.0.300 is not a valid IP address",
                         "The password is too long to be kept: a network password can hold at most 32 characters (an "
                         "accented letter counts as two).",
                         "You must select a valid domain. Double click on a network to browse for valid domains on "
                         "that network."}));
  // The refused password stays masked.
  EXPECT_EQ(Child<QLineEdit>(wizard, "edPassword")->echoMode(), QLineEdit::Password);
  // Neither refused range reached the server.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmNetworks WHERE Description = '10.0.0.1 to 10.0.0.9'"), "0");
}

TEST_F(NetworkWizardsTest, ADomainBrowsedInTheTreeTakesItsCommentAndProvider) {
  NetworkWizard wizard(*desk_, browser_);
  wizard.Prepare();
  auto* tree = Child<QTreeWidget>(wizard, "tvNetworks");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  // A double click makes the wizard browse under that network, adding the fake browser's one
  // domain as its child.
  emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
  QTreeWidgetItem* sales = tree->topLevelItem(0)->child(0);
  tree->setCurrentItem(sales);
  // A click on the domain copies its remote name into the edit, as checked next.
  emit tree->itemClicked(sales, 0);
  EXPECT_EQ(Child<QLineEdit>(wizard, "edRemoteName")->text(), "SALES");
  // Two Next presses go from the type page through credentials, left empty, to details.
  Press(wizard, "btnNext");
  Press(wizard, "btnNext");
  ASSERT_EQ(wizard.CurrentPage(), NetworkWizard::kDetails);
  // The browsed comment becomes the description and the provider becomes the notes.
  EXPECT_EQ(Child<QLineEdit>(wizard, "edDescription")->text(), "Sales floor");
  EXPECT_EQ(Child<QLineEdit>(wizard, "edNotes")->text(), "LanProvider");
  EXPECT_EQ(Child<QLabel>(wizard, "lblNetType")->text(), "Domain");
  Press(wizard, "btnOK");
  ASSERT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(Field(wizard.StoredId(), "RemoteName"), "SALES");
  // Domains are stored as NetType 0, ranges as 1.
  EXPECT_EQ(Field(wizard.StoredId(), "NetType"), "0");
}

TEST_F(NetworkWizardsTest, TheDetailsWindowSendsAChangedPasswordEncipheredAndRefusesOneTooLong) {
  // The row holds the password already enciphered, as the wizard would have stored it.
  const std::string id =
      Sql("INSERT INTO qmNetworks (Description, NetType, RangeStart, RangeEnd, Password) VALUES ('Lab', 1, 1, 2, '" +
          Stored("old secret") + "') RETURNING Id");
  NetworkDetailsWindow* window = NetworkDetailsWindow::Open(*desk_, std::stoi(id));
  ASSERT_NE(window, nullptr);
  auto* password = Child<QLineEdit>(*window, "edPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  // The window shows the deciphered password in a masked field.
  EXPECT_EQ(password->text(), "old secret");
  EXPECT_FALSE(window->HasChanges());
  // 33 characters is one over the limit; the refusal is a modal box answered OK once.
  password->setText(QString(33, 'y'));
  {
    ModalAnswers answers;
    answers.ThenOk();
    window->SaveAndCloseAction()->trigger();
    // Exactly one modal box was shown and answered.
    EXPECT_EQ(answers.Pending(), 0u);
  }
  EXPECT_TRUE(window->isVisible()) << "the window keeps the user's edits";
  // The refused save left the stored password as it was.
  EXPECT_EQ(Field(std::stoi(id), "Password"), Stored("old secret"));
  password->setText("new secret");
  EXPECT_TRUE(window->HasChanges());
  // A valid password saves and is stored enciphered, matching Stored for the same text.
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(Field(std::stoi(id), "Password"), Stored("new secret"));
}

// A domain has no range and may have no password: opened and left alone it has no changes, and a
// save of another field keeps them empty.
TEST_F(NetworkWizardsTest, AnUntouchedDomainClosesWithoutAQuestionAndKeepsItsEmptyRangeAndPassword) {
  // The row has no range and no password, so all three columns are NULL.
  const std::string id =
      Sql("INSERT INTO qmNetworks (Description, NetType, RemoteName) VALUES ('Sales domain', 0, 'SALES') RETURNING Id");
  NetworkDetailsWindow* window = NetworkDetailsWindow::Open(*desk_, std::stoi(id));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Child<QLineEdit>(*window, "edRangeStart")->text().toStdString(), "");
  EXPECT_FALSE(window->HasChanges());
  {
    ModalAnswers answers;
    // One answer is queued in case Cancel asks. It must still be pending afterwards, proving no
    // question was shown.
    answers.ThenAnswer(false);
    window->CancelAction()->trigger();
    EXPECT_EQ(answers.Pending(), 1u) << answers.Said().join('|').toStdString();
  }
  // Cancel closed the first window, so the same row is opened anew.
  window = NetworkDetailsWindow::Open(*desk_, std::stoi(id));
  ASSERT_NE(window, nullptr);
  Type(window, "txtNotes", "Second floor");
  QTest::keyClick(Child<QLineEdit>(*window, "txtNotes"), Qt::Key_Return);
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(Field(std::stoi(id), "Notes"), "Second floor");
  // Each IS NULL renders as t when true. The save of the notes must not write empty bounds or an
  // empty password over the NULLs.
  EXPECT_EQ(Field(std::stoi(id), "concat_ws(',', RangeStart IS NULL, RangeEnd IS NULL, Password IS NULL)"),
            "t,t,t");
}

TEST_F(NetworkWizardsTest, ASnapshotImportedThroughTheWizardIsPostedToItsNetworkOnceConfirmed) {
  const std::string network = NewNetwork("Snapshot LAN");
  contract::TMachineAudit audit;
  audit.MachineName = "snap-pc";
  audit.SerialNumber = "SN-42";
  const std::string path = WrittenSnapshot(audit);

  NetworkScanWindow scan(*desk_);
  // The wizard gets the scan window through this callback, and the post runs in that window.
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  // The first OK is refused at the confirmation question, which names the machine and the network
  // by description.
  prompts_.yes = false;
  ImportSnapshot(wizard, std::stoi(network), path);
  EXPECT_EQ(prompts_.asked, QStringList{"Add the machine \"snap-pc\" of this snapshot to the network \"Snapshot LAN\"?"});
  // A refused question must leave the scan window idle.
  EXPECT_FALSE(scan.IsScanning()) << "nothing is posted unless the user confirms";
  prompts_.yes = true;
  // Pressing OK again asks again; now confirmed, the post starts in the scan window and the wizard
  // accepts.
  Press(wizard, "btnOK");
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  // The post is asynchronous, so the row is checked only after it has ended.
  ASSERT_TRUE(PostEnded(scan));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachines WHERE MachineName = 'snap-pc' AND SerialNumber = 'SN-42'"), "1");

  // The same snapshot again: the question says the machine is there already.
  MachineWizard again(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  prompts_.asked.clear();
  prompts_.yes = false;
  ImportSnapshot(again, std::stoi(network), path);
  // The machine now exists, so the question offers the snapshot as a new audit and mentions
  // alerts. It is refused here, so nothing more is posted.
  EXPECT_EQ(prompts_.asked, QStringList{"The machine \"snap-pc\" of this snapshot is already in the inventory. Post "
                                        "the snapshot as its new audit on the network \"Snapshot LAN\"? Its changes "
                                        "are raised as alerts."});
}

// A snapshot with no network, of a machine the inventory holds outside networks: the question says
// it is there, and the post updates it.
TEST_F(NetworkWizardsTest, ASnapshotOfAKnownMachineOutsideNetworksIsPostedAsItsNewAudit) {
  // The machine has no NetworkId, so it lies outside every network.
  Sql("INSERT INTO qmMachines (MachineName, SerialNumber) VALUES ('vm', 'SN-7') RETURNING Id");
  contract::TMachineAudit audit;
  audit.MachineName = "vm";
  audit.SerialNumber = "SN-7";
  audit.UserName = "imported";
  const std::string path = WrittenSnapshot(audit);

  NetworkScanWindow scan(*desk_);
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  // No network is given, so the question leaves out the "on the network" clause.
  ImportSnapshot(wizard, std::nullopt, path);
  EXPECT_EQ(prompts_.asked, QStringList{"The machine \"vm\" of this snapshot is already in the inventory. Post the "
                                        "snapshot as its new audit? Its changes are raised as alerts."});
  ASSERT_EQ(wizard.result(), QDialog::Accepted);
  ASSERT_TRUE(PostEnded(scan));
  // string_agg over every row with this name gives "imported" only if one row exists. A second row
  // added by the post would show a comma-separated list.
  EXPECT_EQ(Sql("SELECT string_agg(UserName, ',') FROM qmMachines WHERE MachineName = 'vm'"), "imported");
}

TEST_F(NetworkWizardsTest, ASnapshotPathWithoutASoundSnapshotIsRefusedWithAMessageAndNothingPosted) {
  contract::TMachineAudit audit;
  audit.MachineName = "broken-pc";
  const rpc::Bytes whole = audit::SnapshotBytes(audit);
  struct Case {
    const char* file;
    std::string bytes;
  };
  // Half the bytes of a valid snapshot, and plain text. Both must fail with the same message.
  const Case cases[] = {{"cut.vxs", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
                        {"text.vxs", "not a snapshot at all"}};
  NetworkScanWindow scan(*desk_);
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  for (const Case& c : cases) {
    const QString path = QString::fromStdString(client_.Folder()) + c.file;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
    file.close();
    // The wizard is reused, so messages from the previous case are cleared and Prepare puts it
    // back on the snapshot page.
    prompts_.said.clear();
    wizard.Prepare(MachineWizard::kSnapshot, std::nullopt);
    Set(wizard, "edSnapshotFile", path);
    Press(wizard, "btnOK");
    EXPECT_EQ(prompts_.said, QStringList{path + " cannot be imported: it is not a snapshot file, or it is damaged."});
    // A refused file keeps the wizard on the snapshot page, asks no question and posts nothing.
    EXPECT_EQ(wizard.CurrentPage(), MachineWizard::kSnapshot);
    EXPECT_TRUE(prompts_.asked.isEmpty());
    EXPECT_FALSE(scan.IsScanning());
  }
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachines WHERE MachineName = 'broken-pc'"), "0");

  // No path, or one where there is no file, is told too.
  const QString missing = QString::fromStdString(client_.Folder()) + "missing.vxs";
  const std::pair<QString, QString> told[] = {{"", "Please specify the snapshot file to import."},
                                              {missing, "No snapshot file was found at " + missing + "."}};
  // No Prepare here: the wizard is still on the snapshot page from the loop above, so only the
  // path is replaced.
  for (const auto& [path, said] : told) {
    prompts_.said.clear();
    Set(wizard, "edSnapshotFile", path);
    Press(wizard, "btnOK");
    EXPECT_EQ(prompts_.said, QStringList{said});
    EXPECT_EQ(wizard.CurrentPage(), MachineWizard::kSnapshot);
  }
}

TEST_F(NetworkWizardsTest, AMachineToAuditMustBeNamedAndEachNameMustBeAHostName) {
  const std::string network = NewNetwork("Audit LAN");
  NetworkScanWindow scan(*desk_);
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  // Opened on the add-method page with a network given; the heading label must be shown.
  wizard.Prepare(MachineWizard::kAddMethod, std::stoi(network));
  EXPECT_TRUE(Child<QLabel>(wizard, "lblHeading")->isVisibleTo(&wizard));
  Press(wizard, "btnNext");
  ASSERT_EQ(wizard.CurrentPage(), MachineWizard::kNetwork);
  auto* networks = Child<QListView>(wizard, "lvNetworks");
  // Selects the row whose displayed text is "Audit LAN"; the other networks in the list come from
  // earlier tests.
  for (int row = 0; row < networks->model()->rowCount(); ++row)
    if (networks->model()->index(row, networks->modelColumn()).data().toString() == "Audit LAN")
      networks->setCurrentIndex(networks->model()->index(row, networks->modelColumn()));
  ASSERT_TRUE(networks->currentIndex().isValid());
  // Blanks only, a comma-separated list with one bad entry, a user@host form and a name with a
  // space. Each is typed and OK pressed in turn.
  for (const char* typed : {"   ", "wks-1, -oProxyCommand=touch /tmp/x", "root@wks-1", "wks 1"}) {
    Set(wizard, "edMachineName", typed);
    Press(wizard, "btnOK");
  }
  // For the list, only the entry starting with '-' is named, so entries are checked one by one and
  // "wks-1" passes. Blanks alone count as no name at all.
  EXPECT_EQ(prompts_.said, (QStringList{"You must enter a Machine UNC",
                                        "\"-oProxyCommand=touch /tmp/x\" is not a machine name: use a host name or an IP address.",
                                        "\"root@wks-1\" is not a machine name: use a host name or an IP address.",
                                        "\"wks 1\" is not a machine name: use a host name or an IP address."}));
  // Every attempt was refused: the wizard did not accept and no scan started.
  EXPECT_NE(wizard.result(), QDialog::Accepted);
  EXPECT_FALSE(scan.IsScanning());
}

// Networks that cannot be fetched are told once, and the wizard stays where it is: the failure is
// not taken for an inventory without networks.
TEST_F(NetworkWizardsTest, NetworksThatCannotBeFetchedAreToldAndNotTakenForNone) {
  NetworkScanWindow scan(*desk_);
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  // The gate sits between the client and the server. A rule returning false makes that operation
  // fail, here the listing of networks.
  OperationGate gate(server_->Address());
  gate.Route(client_.access);
  gate.When("GetNetworks", [] { return false; });
  wizard.Prepare(MachineWizard::kAddMethod, std::nullopt);
  // Next from the add-method page needs the network list, which fails.
  Press(wizard, "btnNext");
  EXPECT_EQ(prompts_.said, QStringList{"The connection to the server failed. Try again; if it keeps happening, check "
                                       "the server address with your administrator."});
  EXPECT_TRUE(prompts_.asked.isEmpty()) << prompts_.asked.join('|').toStdString();
  // The wizard stays on the add-method page rather than moving on as if the inventory had no
  // networks.
  EXPECT_EQ(wizard.CurrentPage(), MachineWizard::kAddMethod);
}

// Stored networks the server refused to list: New Network says so in place of an empty tree, and
// lists them once the user has them read again.
TEST_F(NetworkWizardsTest, StoredNetworksThatCannotBeReadAreSaidSoAndReadAgain) {
  Sql("INSERT INTO qmNetworks (Description, NetType, RemoteName, DisplayType) VALUES ('Head office', 0, "
      "'HEADOFFICE', 1) RETURNING Id");
  // Unlike FakeBrowser, this browser reads the stored networks from the refNetworks list, which
  // goes through the gated server.
  InventoryNetworkBrowser stored(desk_->lists.List("refNetworks"));
  NetworkWizard wizard(*desk_, stored);
  OperationGate gate(server_->Address());
  gate.Route(client_.access);
  gate.When("GetNetworks", [] { return false; });
  // Prepare fetches the list at once, so the failure is told here, before any button is pressed.
  wizard.Prepare();
  EXPECT_EQ(prompts_.said, QStringList{"The connection to the server failed. Try again; if it keeps happening, check "
                                       "the server address with your administrator."});
  auto* tree = Child<QTreeWidget>(wizard, "tvNetworks");
  auto* note = wizard.findChild<QWidget*>("noteListFailure");
  ASSERT_NE(note, nullptr) << "the step says the stored networks were not read";
  EXPECT_TRUE(note->isVisibleTo(&wizard));
  EXPECT_FALSE(tree->isVisibleTo(&wizard)) << "no empty tree stands for the stored networks";
  // An empty rule removes the failure, so the next GetNetworks passes through.
  gate.When("GetNetworks", {});
  // Try Again refetches: the note hides, the tree shows and holds the stored domain's remote name.
  Press(wizard, "btnTryAgain");
  EXPECT_FALSE(note->isVisibleTo(&wizard));
  ASSERT_TRUE(tree->isVisibleTo(&wizard));
  EXPECT_FALSE(tree->findItems("HEADOFFICE", Qt::MatchExactly).isEmpty());
  // The refetch that succeeded added no second message.
  EXPECT_EQ(prompts_.said.size(), 1) << "the failure told once";
}

TEST_F(NetworkWizardsTest, AManualMachineOpensAnEmptyMachineWindowOnceTheWizardIsClosed) {
  NetworkScanWindow scan(*desk_);
  MachineWizard wizard(*desk_, [&]() -> NetworkScanWindow& { return scan; });
  ModalAnswers answers;
  // Runs on the modal wizard once Execute shows it: it picks the manual method and presses Next,
  // which ends the wizard.
  answers.Then([](QWidget* dialog) {
    dialog->findChild<QRadioButton*>("rbManual")->setChecked(true);
    Click(dialog, "btnNext");
  });
  // Execute returns only after the wizard has closed; the callback must have been used.
  wizard.Execute(std::nullopt);
  EXPECT_EQ(answers.Pending(), 0u);
  MachineWindow* machine = ShownWindow<MachineWindow>();
  ASSERT_NE(machine, nullptr);
  EXPECT_FALSE(wizard.isVisible());
  // The machine window opens on a new, unsaved item, shown only after the wizard is hidden.
  EXPECT_TRUE(machine->Item().IsNew());
  delete machine;  // unsaved: closing it would ask
}

// An audit period the field cannot hold is refused as it is left, saying so; the period and its
// unit stay as they were, in either language. Save and Close that met the refusal leaves the
// window open for the user to correct it; the next one stores the period unchanged.
TEST_F(NetworkWizardsTest, AnAuditPeriodTooLongToKeepIsRefusedAndTheLastPeriodStays) {
  // Each case gives the stored period in minutes, the text typed, the language, the text the field
  // must show after the refusal and the message. 120 is 2 hours, 1440 one day, 10080 one week, and
  // 40320000 is 4000 × 10080, shown in French as 4000 semaines.
  const struct {
    const char* stored;
    const char* typed;
    Language language;
    const char* shown;
    const char* said;
  } cases[] = {
      {"120", "99999999999999999999 Minutes", kEnglish, "2 Hours",
       "Integer overflow: the period can be at most 2147483647 minutes (about 4085 years)."},
      {"10080", "3000000000 Minutes", kEnglish, "1 Week",
       "Integer overflow: the period can be at most 2147483647 minutes (about 4085 years)."},
      {"1440", "5000 Years", kEnglish, "1 Day",
       "Integer overflow: the period can be at most 2147483647 minutes (about 4085 years)."},
      {"40320000", "3000000000 Minutes", kFrench, "4000 semaines",
       "Dépassement de capacité : la période ne peut pas dépasser 2147483647 minutes (environ 4085 ans)."},
  };
  // One network holds all the monitors; each monitor's name carries its stored period, so rows
  // stay distinct.
  const std::string network = NewNetwork("Overflow LAN");
  for (const auto& c : cases) {
    SetLanguage(client_.settings, c.language);
    const std::string id = Sql("INSERT INTO qmMonitors (NetworkId, MachineName, AuditPeriod) VALUES (" + network +
                               ", 'long-pc-" + c.stored + "', " + c.stored + ") RETURNING Id");
    QPointer<MonitorDetailsWindow> window = MonitorDetailsWindow::Open(*desk_, std::stoi(id));
    ASSERT_TRUE(window);
    auto* period = Child<QLineEdit>(*window, "edAuditPeriod");
    // The field has focus, so leaving it on Save and Close is what triggers the check.
    period->setFocus();
    Type(window, "edAuditPeriod", c.typed);
    QStringList said;
    QString shown_with_the_message;
    {
      ModalAnswers answers;
      // Captures the field's text at the moment the box is shown, proving the old period is
      // restored before the user reads the message, then answers OK.
      answers.Then([&](QWidget* modal) {
        shown_with_the_message = period->text();
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        said << box->text();
        box->button(QMessageBox::Ok)->click();
      });
      window->SaveAndCloseAction()->trigger();
      EXPECT_EQ(answers.Pending(), 0u) << c.typed;
    }
    EXPECT_EQ(said, QStringList{QString::fromUtf8(c.said)}) << c.typed;
    EXPECT_EQ(shown_with_the_message, QString::fromUtf8(c.shown)) << c.typed;
    // Flushes deferred deletes, so a window that had closed would already be gone and the QPointer
    // null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window) << c.typed << ": the window stays for the user to correct the period";
    EXPECT_EQ(period->text(), QString::fromUtf8(c.shown)) << c.typed;
    // The second Save and Close finds the restored period unchanged and closes without saving
    // anything new.
    window->SaveAndCloseAction()->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "nothing changed: the window closed";
    EXPECT_EQ(Sql("SELECT AuditPeriod FROM qmMonitors WHERE Id = " + id), c.stored) << c.typed;
  }
  // Puts the language back, so later tests see English messages and units.
  SetLanguage(client_.settings, kEnglish);
}

TEST_F(NetworkWizardsTest, MonitorDetailsRoundTripEveryFieldAndADefaultMonitorShowsNoChange) {
  const std::string network = NewNetwork("Monitored LAN");
  const std::string id = Sql("INSERT INTO qmMonitors (NetworkId, MachineName, AuditPeriod) VALUES (" + network +
                             ", 'mon-pc', 1440) RETURNING Id");
  MonitorDetailsWindow* window = MonitorDetailsWindow::Open(*desk_, std::stoi(id));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "mon-pc");
  EXPECT_EQ(Child<QLineEdit>(*window, "edMonitoring")->text(), "Monitored LAN");
  EXPECT_EQ(Child<QLineEdit>(*window, "edAuditPeriod")->text(), "1 Day");
  // A stored period of 1440 minutes reads "1 Day". A default monitor must open without changes.
  EXPECT_FALSE(window->HasChanges()) << "days without audits keep their stop hour 24 unseen";

  Set(*window, "edSnapshotDir", "/srv/snapshots");
  Child<QCheckBox>(*window, "chkAuditNetwork")->setChecked(false);
  Child<DurationEdit>(*window, "edAuditPeriod")->SetMinutes(90);
  Child<QCheckBox>(*window, "chkScanNew")->setChecked(false);
  Child<QCheckBox>(*window, "chkScanUnaudited")->setChecked(false);
  Child<QCheckBox>(*window, "chkScanExisting")->setChecked(false);
  Child<QSpinBox>(*window, "edThreadMax")->setValue(7);
  struct Day {
    const char* code;
    int choice;  // 0: no audits
    QTime start, stop;
    int stored_start, stored_stop;
  };
  // `choice` 0 leaves the day unchecked; 1 to 3 check it and pick combo entry choice − 1, and the
  // Scan column stores `choice` itself. Stops are stored as whole hours: 17:45 becomes 17 and
  // 23:59 becomes 24. Thursday, with no audits, is stored as 0 to 24 whatever was typed.
  const Day days[] = {{"Mon", 2, {8, 0}, {17, 45}, 8, 17}, {"Tue", 1, {0, 0}, {23, 59}, 0, 24},
                      {"Wed", 3, {22, 0}, {6, 0}, 22, 6},  {"Thu", 0, {9, 0}, {10, 0}, 0, 24},
                      {"Fri", 2, {0, 0}, {23, 0}, 0, 23},  {"Sat", 1, {1, 0}, {2, 0}, 1, 2},
                      {"Sun", 3, {5, 0}, {23, 59}, 5, 24}};
  for (const Day& day : days) {
    const QString code = day.code;
    Child<QCheckBox>(*window, qPrintable("chk" + code))->setChecked(day.choice != 0);
    Child<QComboBox>(*window, qPrintable("cbo" + code))->setCurrentIndex(std::max(day.choice - 1, 0));
    Child<QTimeEdit>(*window, qPrintable("ed" + code + "Start"))->setTime(day.start);
    Child<QTimeEdit>(*window, qPrintable("ed" + code + "Stop"))->setTime(day.stop);
  }
  // Taken before the save, so it can be compared with what a reopened window reads back.
  const MonitorSettings edited = window->Edited();
  ASSERT_TRUE(window->HasChanges());
  window->SaveAndCloseAction()->trigger();

  const auto column = [&](const std::string& name) { return Sql("SELECT " + name + " FROM qmMonitors WHERE Id = " + id); };
  EXPECT_EQ(column("SnapshotDir"), "/srv/snapshots");
  EXPECT_EQ(column("AuditNetwork"), "0");
  EXPECT_EQ(column("AuditPeriod"), "90");
  // Each of the three cleared boxes is stored as 0, so their texts joined give "000".
  EXPECT_EQ(column("ScanNew") + column("ScanUnaudited") + column("ScanExisting"), "000");
  EXPECT_EQ(column("ThreadMax"), "7");
  for (const Day& day : days) {
    const std::string code = day.code;
    EXPECT_EQ(column("Scan" + code), std::to_string(day.choice)) << code;
    EXPECT_EQ(column(code + "Start"), std::to_string(day.stored_start)) << code;
    EXPECT_EQ(column(code + "Stop"), std::to_string(day.stored_stop)) << code;
  }

  MonitorDetailsWindow* again = MonitorDetailsWindow::Open(*desk_, std::stoi(id));
  ASSERT_NE(again, nullptr);
  // 90 minutes is not a whole hour, so it reads back as minutes.
  EXPECT_EQ(Child<QLineEdit>(*again, "edAuditPeriod")->text(), "90 Minutes");
  EXPECT_FALSE(again->HasChanges());
  MonitorSettings expected = edited;
  // Only Monday's stop, 17:45, is expected to differ between the edited settings and those read
  // back, as 17.
  expected.days[0].stop = 17;  // minutes are dropped
  EXPECT_TRUE(again->Edited().SameAs(expected));
  again->CancelAction()->trigger();
}

}  // namespace
}  // namespace vex::client::testing
