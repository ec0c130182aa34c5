// Audits posted through the real stack: this machine's snapshot written by the real agent, stored,
// posted again unchanged, and posted with fixture edits that the alerts must report.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <thread>

#include "client/inventory/audit/snapshot_file.h"
#include "client/inventory/scan/scan_thread.h"
#include "client/inventory/scan/tests/scan_owner.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/utf8_text.h"
#include "server/dispatch/soap_message.h"
#include "server/schema/tests/test_database.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"
#include "vex/lib/dotted_ip.h"
#include "vex/sysinfo/machine_transport.h"
#include "vex/sysinfo/ping.h"
#include "vexlib/registry.h"

namespace vex::service::testing {
namespace {

namespace fs = std::filesystem;
using contract::TMachineAudit;
using contract::TMachineExistsResult;
using contract::TResultCode;

// The agent's snapshot of this machine, taken once per test process.
const TMachineAudit& AgentSnapshot() {
  static const std::unique_ptr<TMachineAudit> snapshot = [] {
    const fs::path home = fs::temp_directory_path() / ("vex-inventory-agent-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "out");
    fs::copy_file(VEX_AGENT_PROGRAM, home / "VexAudit");
    const std::string command = (home / "VexAudit").string() + " " + (home / "out").string() + "/ >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::unique_ptr<TMachineAudit> read;
    for (const auto& entry : fs::directory_iterator(home / "out"))
      if (entry.path().extension() == ".vxs") read = audit::ReadSnapshot(entry.path().string());
    fs::remove_all(home);
    if (!read) ADD_FAILURE() << "the agent wrote no snapshot";
    return read ? std::move(read) : std::make_unique<TMachineAudit>();
  }();
  return *snapshot;
}

// What an audit or a look-up of `machine` seen on `network` as `remote` carries.
std::shared_ptr<TMachineAudit> OnNetwork(const std::string& network, std::string machine, std::string remote) {
  auto audit = std::make_shared<TMachineAudit>();
  audit->NetworkId = network;
  audit->MachineName = std::move(machine);
  audit->RemoteName = std::move(remote);
  return audit;
}

class AuditPosting : public ::testing::Test {
 protected:
  TMachineExistsResult Post(const TMachineAudit& audit) {
    TMachineExistsResult found{};
    EXPECT_EQ(served_.Service().PostAuditResults(served_.AdminToken(), &audit, found), TResultCode::VEX_RESULT_OK);
    return found;
  }
  TMachineExistsResult Scan(const TMachineAudit& audit) {
    TMachineExistsResult found{};
    EXPECT_EQ(served_.Service().PostScanResults(served_.AdminToken(), &audit, found), TResultCode::VEX_RESULT_OK);
    return found;
  }
  // What MachineExists answers for `asked`, whose Id it fills when it finds the machine.
  TMachineExistsResult Exists(std::shared_ptr<TMachineAudit>& asked) {
    TMachineExistsResult found{};
    EXPECT_EQ(served_.Service().MachineExists(served_.AdminToken(), asked, found), TResultCode::VEX_RESULT_OK);
    return found;
  }
  std::string NewNetwork() {
    return QueryValue(served_.Catalog(), "INSERT INTO qmNetworks (Description) VALUES ('lan') RETURNING Id");
  }
  std::string Count(const std::string& sql) { return QueryValue(served_.Catalog(), "SELECT count(*) " + sql); }
  // Posts a new machine with `programs` installations.
  void PostPrograms(const std::string& name, int programs) {
    TMachineAudit audit;
    audit.MachineName = name;
    for (int n = 0; n < programs; ++n) audit.Software->Add().WmiId = "app-" + std::to_string(n);
    Post(audit);
  }
  // Posts a new machine with `devices` plug-and-play devices and no programs.
  void PostDevices(const std::string& name, int devices) {
    TMachineAudit audit;
    audit.MachineName = name;
    for (int n = 0; n < devices; ++n) {
      contract::TPNPDevice& device = audit.PNPDevices->Add();
      device.WmiId = "dev-" + std::to_string(n);
      device.DeviceType = "qmPNPDevices";
    }
    Post(audit);
  }
  // A table's row count as the planner's statistics hold it; the installations' by default.
  std::string Tuples(const std::string& table = "qmmachinessoftware") {
    return QueryValue(served_.Catalog(), "SELECT reltuples FROM pg_class WHERE relname = '" + table + "'");
  }
  // Whether the statistics come to hold `rows` within a few seconds: they are refreshed after the
  // post has answered.
  bool Analysed(const std::string& rows, const std::string& table = "qmmachinessoftware") {
    // The refresh runs after the answer, on a machine that may be busy: wait up to 30 s.
    for (int i = 0; i < 3000 && Tuples(table) != rows; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Tuples(table) == rows;
  }
  std::string AlertTypes() {
    return QueryValue(served_.Catalog(),
                      "SELECT coalesce(string_agg(AlertType::text, ',' ORDER BY AlertType), '') FROM qmAlerts");
  }

  ServedService served_;
};

TEST_F(AuditPosting, AgentSnapshotStoredComparedAndAlerted) {
  const TMachineAudit& snapshot = AgentSnapshot();
  ASSERT_FALSE(snapshot.MachineName.empty());
  EXPECT_EQ(Post(snapshot), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(Count("FROM qmMachines"), "1");
  const std::int32_t devices = snapshot.PNPDevices->Count() + snapshot.Disks->Count() + snapshot.Processors->Count() +
                               snapshot.NetworkAdapters->Count() + snapshot.VideoControllers->Count();
  EXPECT_EQ(Count("FROM qmPNPDevices"), std::to_string(devices));
  EXPECT_EQ(Count("FROM qmMachinesSoftware"), std::to_string(snapshot.Software->Count()));
  ASSERT_GT(snapshot.Processors->Count(), 0);

  // The same snapshot again: the same machine, nothing new, no alert.
  EXPECT_EQ(Post(snapshot), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(Count("FROM qmMachines"), "1");
  EXPECT_EQ(Count("FROM qmPNPDevices"), std::to_string(devices));
  EXPECT_EQ(AlertTypes(), "");

  // A processor gone, the BIOS version changed and one program added.
  const auto edited = rpc::CloneOf(&snapshot);
  edited->Processors->Delete(0);
  edited->BiosVersion += " (updated)";
  contract::TSoftwareInstall& added = edited->Software->Add();
  added.WmiId = "vex-test-added";
  added.Description = "Added Program";
  added.SpecificVersion = "1.2";
  added.Publisher = "Vex Test Publisher";
  Post(*edited);
  EXPECT_EQ(AlertTypes(), "1,2,6");
  EXPECT_EQ(Count("FROM qmMachinesSoftware"), std::to_string(snapshot.Software->Count() + 1));
  EXPECT_EQ(Count("FROM qmOrganizations WHERE Description = 'Vex Test Publisher' AND IsPublisher = 1"), "1");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT AlertStatus FROM qmMachines"), "1");

  // Posted again: the alerts stay as they were stored, the new program keeps its alert.
  const std::string first_ids = QueryValue(served_.Catalog(), "SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmAlerts");
  Post(*edited);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmAlerts"), first_ids);
}

// A device without a description is named in its alerts by what it has: its maker and its type,
// else its WmiId; missing from the next audit, or new in it.
TEST_F(AuditPosting, AnAlertNamesANamelessItemByWhatItHas) {
  const auto add = [](auto& list, const char* wmi_id, const char* make, const char* type) -> auto& {
    auto& device = list.Add();
    device.WmiId = wmi_id;
    device.Make = make;
    device.DeviceType = type;
    return device;
  };
  TMachineAudit audit;
  audit.MachineName = "nameless-pc";
  add(*audit.PNPDevices, "pci-0000:00:1f.3", "Contoso", "qmPNPDevices");
  add(*audit.Disks, "disk-1", "", "qmDisks").InterfaceType = "SCSI";
  add(*audit.NetworkAdapters, "eth-1", "Intel", "qmNetworkAdapters").AdapterType = "Ethernet 802.3";
  add(*audit.Processors, "CPU1", "", "qmProcessors");
  ASSERT_EQ(Post(audit), TMachineExistsResult::MACHINE_NOT_FOUND);

  TMachineAudit next;
  next.MachineName = "nameless-pc";
  add(*next.PNPDevices, "usb-1-2", "Fabrikam", "qmPNPDevices");
  Post(next);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT string_agg(AlertType || ' ' || ItemDescription, ', '"
                                          " ORDER BY AlertType, ItemDescription) FROM qmAlerts"),
            "1 Fabrikam, 2 CPU1, 2 Contoso, 2 Intel Ethernet 802.3, 2 SCSI");
}

// A snapshot posted again as it was writes nothing, not even a table's write generation; a later
// audit of the same machine moves its LastAudited, and its alert status follows the alerts it leaves.
TEST_F(AuditPosting, AnUnchangedRepostWritesNothing) {
  TMachineAudit audit;
  audit.MachineName = "pc-unchanged";
  audit.AuditTime = 46'000.5;  // 2025-12-09 12:00
  for (const char* id : {"CPU0", "CPU1"}) {
    contract::TProcessor& cpu = audit.Processors->Add();
    cpu.WmiId = id;
    cpu.DeviceType = "qmProcessors";
  }
  audit.Software->Add().WmiId = "app";
  auto written = [&] {
    return QueryValue(served_.Catalog(), "SELECT (SELECT sum(Generation) FROM qmTableGenerations) || '/' ||"
                                         " (SELECT xmin FROM qmMachines) || '/' || (SELECT max(xmin::text::bigint)"
                                         " FROM qmPNPDevices)");
  };
  auto status = [&] {
    return QueryValue(served_.Catalog(),
                      "SELECT to_char(LastAudited, 'YYYY-MM-DD HH24:MI') || ' ' || AlertStatus FROM qmMachines");
  };
  Post(audit);
  const std::string first = written();
  EXPECT_EQ(Post(audit), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(written(), first);
  EXPECT_EQ(status(), "2025-12-09 12:00 0");

  const auto later = rpc::CloneOf(&audit);
  later->AuditTime += 1.0 / 24;
  later->Processors->Delete(1);
  Post(*later);
  EXPECT_NE(written(), first);
  EXPECT_EQ(AlertTypes(), "2");
  EXPECT_EQ(status(), "2025-12-09 13:00 1");
  Post(audit);
  EXPECT_EQ(AlertTypes(), "");
  EXPECT_EQ(status(), "2025-12-09 12:00 0");
}

// The agent leaves the serial number blank when it cannot read it (without root): a machine stored
// with one keeps it, and no alert offers to put the blank in its place.
TEST_F(AuditPosting, ASerialNumberThatCouldNotBeReadIsNoChange) {
  TMachineAudit audit;
  audit.MachineName = "pc-serial";
  audit.SerialNumber = "SN-A";
  ASSERT_EQ(Post(audit), TMachineExistsResult::MACHINE_NOT_FOUND);
  for (const char* unread : {"", " ", "\xC2\xA0"}) {
    SCOPED_TRACE(::testing::PrintToString(unread));
    audit.SerialNumber = unread;
    EXPECT_EQ(Post(audit), TMachineExistsResult::MACHINE_EXISTS);
    EXPECT_EQ(AlertTypes(), "");
    EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT SerialNumber FROM qmMachines"), "SN-A");
  }
}

// An audit that finds a new program and a new network adapter stores them, then their
// new-component alerts: the Alerts total, on its page and on the start page, takes those alerts
// without counting the list (an alert whose filed move was taken back stays unseen), and so after a
// device added in the machine's window.
TEST_F(AuditPosting, TheAlertsTotalIsKeptThroughAnAuditThatAddsAProgramAndADevice) {
  TMachineAudit audit;
  audit.MachineName = "pc-kept";
  audit.Software->Add().WmiId = "app-0";
  Post(audit);
  QueryValue(served_.Catalog(), "INSERT INTO qmMachines (MachineName) VALUES ('pc-other')");
  const auto total = [&] {
    std::int32_t listed = -1;
    TResultCode code{};
    served_.Service().GetAlertsSummary(served_.AdminToken(), 1, 50, "", nullptr, listed, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    std::unique_ptr<contract::TVEXToday> today;
    EXPECT_EQ(served_.Service().GetVEXToday(served_.AdminToken(), today), TResultCode::VEX_RESULT_OK);
    EXPECT_EQ(today->Alerts, listed) << "the start page";
    return listed;
  };
  const auto counted = [&] { return std::stoi(Count("FROM qmAlertSummary WHERE AlertType <> 3")); };
  ASSERT_EQ(total(), 0);
  QueryValue(served_.Catalog(),
             "DO $$ BEGIN INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertTimeInfo) "
             "SELECT Id, 'qmMachines', 'Unseen', LOCALTIMESTAMP FROM qmMachines WHERE MachineName = 'pc-other';"
             "UPDATE qmKeptMoves SET Moved = Moved - 1 WHERE ctid = (SELECT ctid FROM qmKeptMoves "
             "WHERE ListName = 'qmalertsummary' ORDER BY Epoch DESC LIMIT 1); END $$");
  ASSERT_EQ(counted(), 1);
  ASSERT_EQ(total(), 0);

  const auto later = rpc::CloneOf(&audit);
  later->Software->Add().WmiId = "app-1";
  contract::TNetworkAdapter& adapter = later->NetworkAdapters->Add();
  adapter.WmiId = "NIC0";
  adapter.DeviceType = "qmNetworkAdapters";
  Post(*later);
  EXPECT_EQ(AlertTypes(), "0,1,1");
  EXPECT_EQ(counted(), 3);
  EXPECT_EQ(total(), 2) << "the audit's alerts taken, the list not counted";

  const data::Dataset devices = *Decoded(served_.Service().GetDatasetSchema("PNPDevices")).FindDataset("PNPDevices");
  TResultCode code{};
  served_.Service().UpdateMachinesEx(
      served_.AdminToken(),
      Encoded({InsertsOf(devices, {{-1,
                                    {{"MachineId", std::stoi(QueryValue(served_.Catalog(), "SELECT min(Id) FROM qmMachines"))},
                                     {"DeviceType", "qmPNPDevices"},
                                     {"IsAudited", false},
                                     {"ConfigManagerUserConfig", false},
                                     {"AlertStatus", 0}}}})})
          .get(),
      code);
  ASSERT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Count("FROM qmPNPDevices"), "2");
  EXPECT_EQ(total(), 2) << "after a device added in the machine's window";
}

// The installations of one post find their products as they would one by one: a software alias
// first, then name and version without regard to case with the publisher's organisation (through
// its alias), else a product made once for all the installations it serves.
TEST_F(AuditPosting, InstallationsFindOrMakeTheirProductsByTheirRules) {
  auto sql = [&](const std::string& text) { return QueryValue(served_.Catalog(), text); };
  const std::string acme = sql("INSERT INTO qmOrganizations (Description) VALUES ('Acme Ltd') RETURNING Id");
  sql("INSERT INTO qmAliases (AliasType, AliasDescription, ItemId) VALUES ('qmOrganizations', 'ACME Corporation', " +
      acme + ") RETURNING Id");
  sql("INSERT INTO qmSoftware (Product, Version, PublisherId) VALUES ('Viewer', '2', " + acme + ") RETURNING Id");
  const std::string old = sql("INSERT INTO qmSoftware (Product, Version) VALUES ('Old', '1') RETURNING Id");
  sql("INSERT INTO qmSoftwareAliases (Id, AliasType, Product, Version, Publisher, ItemId)"
      " VALUES (1, 'qmSoftware', 'Legacy Tool', '0.9', 'Someone', " + old + ") RETURNING Id");
  TMachineAudit audit;
  audit.MachineName = "pc-products";
  const struct {
    const char* product;
    const char* version;
    const char* publisher;
  } installs[] = {{"Viewer", "2", "ACME Corporation"}, {"viewer", "2", "Acme Ltd"}, {"Legacy Tool", "0.9", "Someone"},
                  {"Fresh", "1", ""},                  {"FRESH", "1", "  "},      {"Fresh", "1", "New Maker"},
                  {"Fresh", "1", "new maker"},         {"Fresh", "1", "ACME Corporation"},
                  {"fresh", "1", "Acme Ltd"}};
  for (std::size_t n = 0; n < std::size(installs); ++n) {
    contract::TSoftwareInstall& install = audit.Software->Add();
    install.WmiId = "app-" + std::to_string(n);
    install.Description = installs[n].product;
    install.SpecificVersion = installs[n].version;
    install.Publisher = installs[n].publisher;
  }
  Post(audit);
  EXPECT_EQ(sql("SELECT string_agg(ms.WmiId || '=' || s.Product || '/' || coalesce(o.Description, '-'), ' ' ORDER BY"
                " ms.WmiId) FROM qmMachinesSoftware ms JOIN qmSoftware s ON s.Id = ms.SoftwareId"
                " LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId"),
            "app-0=Viewer/Acme Ltd app-1=Viewer/Acme Ltd app-2=Old/- app-3=Fresh/- app-4=Fresh/- "
            "app-5=Fresh/New Maker app-6=Fresh/new maker app-7=Fresh/Acme Ltd app-8=Fresh/Acme Ltd");
  EXPECT_EQ(Count("FROM qmSoftware"), "6");
  EXPECT_EQ(sql("SELECT string_agg(Description, ',' ORDER BY Description) FROM qmOrganizations WHERE IsPublisher = 1"),
            "Acme Ltd,New Maker,new maker");
}

// A real machine's names may be longer than their columns, or hold bytes that are not UTF-8 or NUL:
// the audit is stored with what fits, and posted again it is the same machine, unchanged.
TEST_F(AuditPosting, TextsAreStoredAsTheirColumnsCanHoldThem) {
  std::string long_name;
  for (int n = 0; n < 300; ++n) long_name += "\xC3\xA9";  // "é"
  TMachineAudit audit;
  audit.MachineName = "pc-texts";
  audit.Make = "Vendor \xFF";
  contract::TDisk& disk = audit.Disks->Add();
  disk.WmiId = "DISK0";
  disk.DeviceType = "qmDisks";
  disk.Description = std::string("Disk\0One", 8);
  contract::TSoftwareInstall& install = audit.Software->Add();
  install.WmiId = "app";
  install.Description = long_name;
  install.Publisher = "Caf\xE9 Soft";
  install.HelpLink = "http://example.org/" + long_name;
  Post(audit);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT char_length(Description) || '|' || (Description = repeat('\u00e9', 255))"
                                          " FROM qmMachinesSoftware"),
            "255|true");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT Make FROM qmMachines"), "Vendor \xEF\xBF\xBD");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT Description FROM qmPNPDevices"), "Disk\xEF\xBF\xBDOne");
  EXPECT_EQ(Count("FROM qmOrganizations WHERE Description = 'Caf\xEF\xBF\xBD Soft' AND IsPublisher = 1"), "1");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT char_length(HelpLink) FROM qmSoftware"), "255");

  EXPECT_EQ(Post(audit), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(AlertTypes(), "");
  EXPECT_EQ(Count("FROM qmSoftware"), "1");
}

TEST_F(AuditPosting, AValueNoColumnCanHoldRefusesTheAuditNamingItsField) {
  const struct {
    const char* field;
    std::function<void(TMachineAudit&)> set;
  } cases[] = {
      {"Partitions", [](TMachineAudit& audit) { audit.Disks->GetItem(0)->Partitions = 70000; }},
      {"AlertStatus", [](TMachineAudit& audit) { audit.AlertStatus = 2; }},
      {"AuditTime", [](TMachineAudit& audit) { audit.AuditTime = std::numeric_limits<double>::infinity(); }},
  };
  for (const auto& c : cases) {
    TMachineAudit audit;
    audit.MachineName = "pc-numbers";
    contract::TDisk& disk = audit.Disks->Add();
    disk.WmiId = "DISK0";
    disk.DeviceType = "qmDisks";
    c.set(audit);
    TMachineExistsResult found{};
    try {
      served_.Service().PostAuditResults(served_.AdminToken(), &audit, found);
      ADD_FAILURE() << c.field << ": the audit was stored";
    } catch (const rpc::ServerException& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Count("FROM qmMachines"), "0");
}

// A post after which a table holds more than twice what its statistics were taken from has them
// refreshed once it has answered; until then they are left to the automatic analysis, which the
// test keeps off the tables: on a busy machine it came first, and the server then found nothing grown.
// The small post's check must be over before the large one writes, else it sees the large one's
// pages and analyses without its rows: the refresher checks in the order the posts answered, so a
// later post that doubles another table is analysed only after it.
TEST_F(AuditPosting, ATableThatOutgrowsItsStatisticsIsAnalysed) {
  data::Connection(schema::testing::On(served_.Catalog()))
      .ExecuteBatch("ALTER TABLE qmMachinesSoftware SET (autovacuum_enabled = false);"
                    "ALTER TABLE qmPNPDevices SET (autovacuum_enabled = false)");
  PostPrograms("pc-1", 300);
  EXPECT_TRUE(Analysed("300"));
  PostPrograms("pc-2", 30);
  PostDevices("pc-devices", 300);
  ASSERT_TRUE(Analysed("300", "qmpnpdevices"));
  PostPrograms("pc-3", 600);
  EXPECT_TRUE(Analysed("930"));
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT analyze_count FROM pg_stat_user_tables WHERE relname = 'qmmachinessoftware'"),
            "2");
}

// The analysis waits for a table that another session holds, and the post does not wait for it.
TEST_F(AuditPosting, ThePostAnswersWhileItsTablesWaitForTheirAnalysis) {
  data::Connection holder(schema::testing::On(served_.Catalog()));
  holder.ExecuteBatch("BEGIN; LOCK TABLE qmMachinesSoftware IN SHARE UPDATE EXCLUSIVE MODE");
  PostPrograms("pc-1", 300);
  EXPECT_NE(Tuples(), "300");
  holder.ExecuteBatch("COMMIT");
  EXPECT_TRUE(Analysed("300"));
}

TEST_F(AuditPosting, ConcurrentPostsOfOneNewMachineCreateItOnce) {
  TMachineAudit audit;
  audit.MachineName = "twin-post";
  audit.SerialNumber = "SN-1";
  audit.Software->Add().WmiId = "app";
  auto post = [&] {
    ServiceClient client(served_.Host().Url());
    TMachineExistsResult found{};
    return client->PostAuditResults(served_.AdminToken(), &audit, found);
  };
  auto first = std::async(std::launch::async, post);
  auto second = std::async(std::launch::async, post);
  EXPECT_EQ(first.get(), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(second.get(), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Count("FROM qmMachines WHERE MachineName = 'twin-post'"), "1");
}

TEST_F(AuditPosting, ScanRecordsConnectionThatAnAuditThenTakes) {
  const std::string network = NewNetwork();
  const auto audit = OnNetwork(network, "HOST-A", "host-a");
  EXPECT_EQ(Scan(*audit), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(Post(*audit), TMachineExistsResult::MACHINE_CONNECTION_ONLY);
  EXPECT_EQ(Count("FROM qmNetworkMachines WHERE MachineId IS NOT NULL"), "1");
  auto asked = OnNetwork(network, "host-a", "");
  EXPECT_EQ(Exists(asked), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(asked->Id, QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines"));
}

// On a network the machine's name decides before a connection's remote name; a remote name alone
// finds the connection, which a machine already holds.
TEST_F(AuditPosting, NameOnTheNetworkDecidesBeforeTheRemoteName) {
  const std::string network = NewNetwork();
  const auto audit = OnNetwork(network, "pc-1", "pc-1.lan");
  EXPECT_EQ(Post(*audit), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(Post(*audit), TMachineExistsResult::MACHINE_EXISTS);
  auto asked = OnNetwork(network, "", "PC-1.LAN");
  EXPECT_EQ(Exists(asked), TMachineExistsResult::MACHINE_CONNECTION_ASSIGNED);
  asked->MachineName = "PC-1";
  EXPECT_EQ(Exists(asked), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(asked->Id, QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines"));
  EXPECT_EQ(Count("FROM qmMachines"), "1");
}

// On a network, a machine stored outside networks is found as its snapshot finds it (by name and
// serial number) before a remote name decides, and joins the network under the audit's remote name,
// taking the connection a sweep left for it; one on another network stays that network's.
TEST_F(AuditPosting, OnANetworkAMachineStoredOutsideNetworksIsFoundAndJoinsIt) {
  const std::string lan = NewNetwork();
  TMachineAudit imported;
  imported.MachineName = "vm";
  imported.SerialNumber = "SN-1";
  ASSERT_EQ(Post(imported), TMachineExistsResult::MACHINE_NOT_FOUND);
  const std::string vm = QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines");
  ASSERT_EQ(Post(*OnNetwork(NewNetwork(), "pc", "pc")), TMachineExistsResult::MACHINE_NOT_FOUND);
  const struct {
    const char* name;
    std::string machine;
    std::string serial;
    TMachineExistsResult found;
  } cases[] = {
      {"its name in another case, no serial number", "VM", "", TMachineExistsResult::MACHINE_EXISTS},
      {"its serial number", "vm", "SN-1", TMachineExistsResult::MACHINE_EXISTS},
      {"another serial number", "vm", "SN-2", TMachineExistsResult::MACHINE_NOT_FOUND},
      {"a machine of another network", "pc", "", TMachineExistsResult::MACHINE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    auto asked = OnNetwork(lan, c.machine, "");
    asked->SerialNumber = c.serial;
    EXPECT_EQ(Exists(asked), c.found) << c.name;
    EXPECT_EQ(asked->Id, c.found == TMachineExistsResult::MACHINE_EXISTS ? vm : "") << c.name;
  }

  EXPECT_EQ(Scan(*OnNetwork(lan, "", "10.0.0.9")), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(Post(*OnNetwork(lan, "vm", "10.0.0.9")), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT string_agg(coalesce(MachineId::text, '-') || ' ' || RemoteName, ',')"
                                          " FROM qmNetworkMachines WHERE NetworkId = " + lan),
            vm + " 10.0.0.9");
  EXPECT_EQ(Count("FROM qmMachines"), "2");
  EXPECT_EQ(Post(*OnNetwork(lan, "vm", "10.0.0.9")), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(Count("FROM qmNetworkMachines WHERE NetworkId = " + lan), "1");
}

// A look-up without a network finds what the post of the same snapshot finds: the machine of that
// name (in any case) whose serial number, where both have one, is the snapshot's, names and serial
// number taken as their columns hold them.
TEST_F(AuditPosting, ALookUpOutsideNetworksFindsTheMachineThePostFinds) {
  const std::string serial(60, 'S');
  TMachineAudit posted;
  posted.MachineName = "vm-\xFF";
  posted.SerialNumber = serial;
  ASSERT_EQ(Post(posted), TMachineExistsResult::MACHINE_NOT_FOUND);
  const std::string id = QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines");
  const struct {
    const char* name;
    std::string machine;
    std::string serial;
    bool found;
  } cases[] = {
      {"the posted snapshot", "vm-\xFF", serial, true},
      {"another case, no serial number", "VM-\xFF", "", true},
      {"another serial number", "vm-\xFF", "SN-2", false},
      {"another name", "vm", serial, false},
  };
  for (const auto& c : cases) {
    auto asked = std::make_shared<TMachineAudit>();
    asked->MachineName = c.machine;
    asked->SerialNumber = c.serial;
    EXPECT_EQ(Exists(asked), c.found ? TMachineExistsResult::MACHINE_EXISTS : TMachineExistsResult::MACHINE_NOT_FOUND)
        << c.name;
    EXPECT_EQ(asked->Id, c.found ? id : "") << c.name;
  }
  EXPECT_EQ(Post(posted), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(Count("FROM qmMachines"), "1");
}

// This machine imported from the agent's snapshot outside networks, then its network's scan of
// 127.0.0.1, audited in-process as the scan audits this machine: the scan finds the machine the
// import stored, which joins the network, and the licence report counts its programs once.
TEST_F(AuditPosting, AScanFindsTheMachineImportedFromItsSnapshot) {
  const TMachineAudit& snapshot = AgentSnapshot();
  ASSERT_EQ(Post(snapshot), TMachineExistsResult::MACHINE_NOT_FOUND);
  const std::string machine = QueryValue(served_.Catalog(), "SELECT Id FROM qmMachines");
  const std::string product = QueryValue(
      served_.Catalog(), "SELECT min(s.Product) FROM qmSoftware s WHERE s.Version <> '' AND s.Product !~ '\\s' AND"
                         " (SELECT count(*) FROM qmMachinesSoftware ms WHERE ms.SoftwareId = s.Id) = 1");
  ASSERT_FALSE(product.empty());

  lib::Network network;
  network.Id = std::stoi(NewNetwork());
  network.NetType = lib::NetworkType::Range;
  network.RangeStart = network.RangeEnd = *lib::StrToIP("127.0.0.1");
  network.ThreadMax = 1;
  scan_testing::ScanOwner owner(served_.Host().Url(), served_.AdminToken());
  sysinfo::MachineTransport transport({});
  ScanThread::StartForNetwork(owner, network, 7, {{transport, sysinfo::PingHost}}, &owner.queue);
  ASSERT_TRUE(owner.RunUntilFinished(std::chrono::seconds(120)));

  EXPECT_EQ(Count("FROM qmMachines"), "1");
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT string_agg(MachineId || ' ' || RemoteName, ',') FROM qmNetworkMachines"),
            machine + " 127.0.0.1");
  EXPECT_EQ(LicenceReportInstalls(served_.Service(), served_.AdminToken(), served_.Catalog(), product), "1") << product;
}

// A scanned name with bytes that are not UTF-8, or NUL, is stored as the audit's texts are, and
// the next scan of it finds the connection it made.
TEST_F(AuditPosting, ScanStoresANameOfInvalidBytes) {
  const std::string network = NewNetwork();
  const auto audit = OnNetwork(network, "HOST-\xFF", std::string("host-\xFF\0b", 8));
  EXPECT_EQ(Scan(*audit), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(QueryValue(served_.Catalog(), "SELECT RemoteName FROM qmNetworkMachines"),
            "host-\xEF\xBF\xBD\xEF\xBF\xBD" "b");
  EXPECT_EQ(Scan(*audit), TMachineExistsResult::MACHINE_CONNECTION_ONLY);
  EXPECT_EQ(Count("FROM qmNetworkMachines"), "1");
}

// Names longer than the lists hold them, a megabyte say, are stored by their first characters as
// the audit's other texts are; scanned, posted or looked up again they find what was stored.
TEST_F(AuditPosting, NamesLongerThanTheirListsAreStoredByTheirFirstCharacters) {
  const std::string network = NewNetwork();
  auto audit = OnNetwork(network, std::string(1 << 20, 'm'), std::string(1 << 20, 'r'));
  EXPECT_EQ(Scan(*audit), TMachineExistsResult::MACHINE_NOT_FOUND);
  EXPECT_EQ(Scan(*audit), TMachineExistsResult::MACHINE_CONNECTION_ONLY);
  EXPECT_EQ(Post(*audit), TMachineExistsResult::MACHINE_CONNECTION_ONLY);
  EXPECT_EQ(QueryValue(served_.Catalog(),
                       "SELECT (m.MachineName = repeat('m', 127)) || ' ' ||"
                       " (nm.RemoteName = repeat('r', 255)) FROM qmMachines m"
                       " JOIN qmNetworkMachines nm ON nm.MachineId = m.Id"),
            "true true");
  EXPECT_EQ(Post(*audit), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(Exists(audit), TMachineExistsResult::MACHINE_EXISTS);
  EXPECT_EQ(Count("FROM qmMachines"), "1");
  EXPECT_EQ(Count("FROM qmNetworkMachines"), "1");
}

TEST_F(AuditPosting, MachinesToAuditByMethodLeastRecentlyAuditedFirst) {
  const std::string network = NewNetwork();
  const struct {
    const char* name;
    contract::TAuditMethod method;
    double audited;
  } machines[] = {{"net-b", contract::TAuditMethod::tamTCPIP, 45000.0},
                  {"snap one", contract::TAuditMethod::tamSnapshot, 45002.0},
                  {"net-a", contract::TAuditMethod::tamNETBIOS, 44000.0},
                  {"hand", contract::TAuditMethod::tamManual, 45001.0}};
  for (const auto& m : machines) {
    TMachineAudit audit;
    audit.NetworkId = network;
    audit.MachineName = audit.RemoteName = m.name;
    audit.AuditMethod = m.method;
    audit.AuditTime = m.audited;
    Post(audit);
  }
  const auto names = [&](bool networked, bool snapshots, bool manual) {
    TResultCode code{};
    const std::string text = served_.Service().GetNetworkMachinesToAudit(served_.AdminToken(), std::stoi(network),
                                                                         networked, snapshots, manual, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return text;
  };
  EXPECT_EQ(names(true, false, false), "net-a,net-b");
  EXPECT_EQ(names(false, true, false), "\"snap one\"");
  EXPECT_EQ(names(true, true, true), "net-a,net-b,hand,\"snap one\"");
  EXPECT_EQ(names(false, false, false), "");
  TResultCode code{};
  EXPECT_EQ(served_.Service().GetNetworkMachinesToAudit("bad", std::stoi(network), true, true, true, code), "");
  EXPECT_EQ(code, TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

TEST_F(AuditPosting, NonNumericNetworkIdIsRefused) {
  TMachineAudit audit;
  audit.NetworkId = "1; DROP TABLE qmMachines";
  audit.MachineName = "x";
  TMachineExistsResult found{};
  EXPECT_ANY_THROW(served_.Service().PostAuditResults(served_.AdminToken(), &audit, found));
  EXPECT_EQ(Count("FROM qmMachines"), "0");
}

// An id that is no number is refused showing the caller's value as answers and log lines show
// one: a byte that is not UTF-8 or a NUL as "?", and what follows it kept.
TEST_F(AuditPosting, AnIdThatIsNoNumberIsShownAsText) {
  const struct {
    const char* name;
    std::string network;
    std::string refusal;
  } cases[] = {
      {"a byte that is not UTF-8",
       "a\x80"
       "b",
       "Invalid id \"a?b\""},
      {"a NUL", std::string("ab\0cd", 5), "Invalid id \"ab?cd\""},
  };
  contract::IVexService& service = served_.Service();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto audit = OnNetwork(c.network, "pc-odd", "pc-odd");
    TMachineExistsResult found{};
    EXPECT_EQ(RefusalOf([&] { service.PostAuditResults(served_.AdminToken(), audit.get(), found); }), c.refusal);
    EXPECT_EQ(RefusalOf([&] { service.PostScanResults(served_.AdminToken(), audit.get(), found); }), c.refusal);
    EXPECT_EQ(RefusalOf([&] { service.MachineExists(served_.AdminToken(), audit, found); }), c.refusal);
    const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
    EXPECT_NE(log.find("Error posting audit for unknown machine : " + c.refusal + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(rpc::WhyNotText(log), "");
  }
  EXPECT_EQ(Count("FROM qmMachines"), "0");
  EXPECT_EQ(Count("FROM qmNetworkMachines"), "0");
}

// Over SOAP too, the refusal is the call's own, not a complaint about the text of its answer.
TEST_F(AuditPosting, OverSoapAnIdThatIsNoNumberIsRefusedInTheCallsOwnWords) {
  const auto audit = OnNetwork(
      "a\x80"
      "b",
      "pc-odd", "pc-odd");
  httplib::Client client = served_.Host().Client();
  for (const char* operation : {"PostAuditResults", "PostScanResults", "MachineExists"}) {
    SCOPED_TRACE(operation);
    dispatch::soap::SoapResponse request;  // the envelope of an answer serves as a request
    rpc::ValueWriter& values = request.Initialize("VexLib", "VexService", operation);
    values.WriteString("aAuthenticationCode", served_.AdminToken());
    values.WriteStruct("AMachineAudit", audit.get());
    const auto answer = client.Post("/VexServer.dll/SOAP", request.Finish(), "text/xml");
    ASSERT_TRUE(answer);
    const rpc::ReaderOptions options;
    dispatch::soap::SoapRequest fault(answer->body, contract::Registry(), options);
    ASSERT_EQ(fault.MessageName(), "Fault") << answer->body;
    EXPECT_EQ(fault.Values().ReadString("faultstring"), "Invalid id \"a?b\"");
  }
  EXPECT_EQ(Count("FROM qmMachines"), "0");
}

}  // namespace
}  // namespace vex::service::testing
