// Alert actions through the real stack, on one machine audited again after each decision: the
// decision must hold at the next audit.
#include <gtest/gtest.h>

#include "platform/rpc/complex_type.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TAlertAction;
using contract::TMachineAudit;
using contract::TResultCode;

// Machine "pc-h": a disk, a processor, a bridge device and one program.
std::unique_ptr<TMachineAudit> Audit() {
  // A fresh audit each call, so a test can change one copy and post the unchanged one again.
  auto audit = std::make_unique<TMachineAudit>();
  audit->MachineName = "pc-h";
  contract::TDisk& disk = audit->Disks->Add();
  disk.WmiId = "DISK0";
  disk.Description = "Disk";
  disk.DeviceType = "qmDisks";
  disk.DiskSize = 1000;
  contract::TProcessor& cpu = audit->Processors->Add();
  cpu.WmiId = "CPU0";
  cpu.Description = "CPU";
  cpu.DeviceType = "qmProcessors";
  cpu.MaxClockSpeed = 2000;
  contract::TPNPDevice& bridge = audit->PNPDevices->Add();
  bridge.WmiId = "PCI\\1";
  bridge.Description = "Bridge";
  bridge.DeviceType = "qmPNPDevices";
  contract::TSoftwareInstall& editor = audit->Software->Add();
  editor.WmiId = "editor";
  editor.Description = "Editor";
  return audit;
}

// Each test gets its own ServedService, and Value() reads its tables directly with SQL to check
// what the service wrote.
class AlertHandling : public ::testing::Test {
 protected:
  void Post(const TMachineAudit& audit) {
    contract::TMachineExistsResult found{};
    // A fatal assertion inside this void helper ends only the helper, not the test; found is
    // filled by the call but never checked.
    ASSERT_EQ(served_.Service().PostAuditResults(served_.AdminToken(), &audit, found), TResultCode::VEX_RESULT_OK);
  }
  std::string Value(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }
  // Expects exactly one alert of the type; while two share a type, the alert has to be picked by a
  // narrower query instead.
  std::int32_t AlertOf(int type) { return std::stoi(Value("SELECT Id FROM qmAlerts WHERE AlertType = " + std::to_string(type))); }
  std::string AlertTypes() {
    // The types are sorted and joined, giving the empty text when no alert is left, so one string
    // comparison checks the whole set.
    return Value("SELECT coalesce(string_agg(AlertType::text, ',' ORDER BY AlertType), '') FROM qmAlerts");
  }
  void Handle(int type, TAlertAction action) {
    EXPECT_EQ(served_.Service().HandleAlert(served_.AdminToken(), AlertOf(type), action), TResultCode::VEX_RESULT_OK);
  }

  ServedService served_;
};

TEST_F(AlertHandling, DecisionsHoldAtTheNextAudit) {
  Post(*Audit());
  // Going by the handling below, each change raises one alert: the disk size 19, the clock speed
  // 22, the missing bridge 2, and the new USB device and the new program 1 each.
  auto changed = Audit();
  changed->Disks->GetItem(0)->DiskSize = 2000;
  changed->Processors->GetItem(0)->MaxClockSpeed = 2500;
  changed->PNPDevices->Delete(0);
  contract::TPNPDevice& usb = changed->PNPDevices->Add();
  usb.WmiId = "USB\\2";
  usb.DeviceType = "qmPNPDevices";
  contract::TSoftwareInstall& game = changed->Software->Add();
  game.WmiId = "game";
  game.Description = "Game";
  Post(*changed);
  ASSERT_EQ(AlertTypes(), "1,1,2,19,22");

  // Accepting the change writes the posted disk size into the stored row.
  Handle(19, TAlertAction::alhUpdate);
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks"), "2000");
  // The smart update writes the clock speed and leaves a rule with AutoChange = 1, tied to this
  // machine.
  Handle(22, TAlertAction::alhSmartUpdate);
  EXPECT_EQ(Value("SELECT MaxClockSpeed FROM qmProcessors"), "2500");
  EXPECT_EQ(Value("SELECT count(*) FROM qmAlertIgnores WHERE AlertType = 22 AND AutoChange = 1 AND MachineId IS NOT NULL"),
            "1");  // a processor's "CPU0" is this machine's own
  // Ignoring the missing bridge keeps its row and marks it with AlertLevel 2.
  Handle(2, TAlertAction::alhIgnore);
  EXPECT_EQ(Value("SELECT AlertLevel FROM qmPNPDevices WHERE WmiId = 'PCI\\1'"), "2");
  // Two alerts of type 1 exist here, for the USB device and for the game, so this one is picked by
  // its ItemType rather than through AlertOf().
  EXPECT_EQ(served_.Service().HandleAlert(
                served_.AdminToken(),
                std::stoi(Value("SELECT Id FROM qmAlerts WHERE AlertType = 1 AND ItemType = 'qmPNPDevices'")),
                TAlertAction::alhAddItem),
            TResultCode::VEX_RESULT_OK);
  // Adding the item accepts the new USB device, which leaves its AlertStatus at 0.
  EXPECT_EQ(Value("SELECT AlertStatus FROM qmPNPDevices WHERE WmiId = 'USB\\2'"), "0");
  // Only the game's type-1 alert is left, so AlertOf() now finds one. Excluding the game archives
  // its row and adds a rule that is tied to no machine.
  Handle(1, TAlertAction::alhExclude);
  EXPECT_EQ(Value("SELECT IsArchived FROM qmMachinesSoftware WHERE WmiId = 'game'"), "1");
  EXPECT_EQ(Value("SELECT count(*) FROM qmAlertIgnores WHERE WmiId = 'game' AND MachineId IS NULL"), "1");
  // With every alert handled, none is left and the machine's own AlertStatus is back to 0.
  EXPECT_EQ(AlertTypes(), "");
  EXPECT_EQ(Value("SELECT AlertStatus FROM qmMachines"), "0");
  // Each kind of rule lists the rules of its decisions.
  for (const auto& [kind, rules] : {std::pair{contract::TAlertHandlerType::ahtIgnore, "2"},
                                    std::pair{contract::TAlertHandlerType::ahtExclude, "1"},
                                    std::pair{contract::TAlertHandlerType::ahtSmartUpdate, "22"}}) {
    TResultCode code{};
    const data::DataStream listed = Decoded(served_.Service().GetAlertHandlers(served_.AdminToken(), kind, code));
    std::string types;
    // row[1] is the handler's alert type; the types are joined without separators, so "22" reads
    // as one rule only because it is the only rule of its kind.
    for (const data::Row& row : listed.FindDataset("AlertHandlers")->rows) types += std::to_string(row[1].AsInt32());
    EXPECT_EQ(types, rules) << static_cast<int>(kind);
  }

  // The same audit again, and a further clock change that the smart update lets pass.
  changed->Processors->GetItem(0)->MaxClockSpeed = 3000;
  // Posting again raises nothing: the excluded game is not reported as new, and the 3000 clock
  // passes through the smart-update rule; the game still has one row.
  Post(*changed);
  EXPECT_EQ(AlertTypes(), "");
  EXPECT_EQ(Value("SELECT MaxClockSpeed FROM qmProcessors"), "3000");
  EXPECT_EQ(Value("SELECT count(*) FROM qmMachinesSoftware WHERE WmiId = 'game'"), "1");
}

// A value that changed again before anyone handled its alert: the alert keeps its row, and
// accepting it writes the value last posted.
TEST_F(AlertHandling, AcceptingAChangeWritesTheValueLastPosted) {
  Post(*Audit());
  auto changed = Audit();
  changed->Disks->GetItem(0)->DiskSize = 2000;
  Post(*changed);
  // The id is kept to show that the later post updates this alert rather than raising another.
  const std::string alert = Value("SELECT Id FROM qmAlerts");
  changed->Disks->GetItem(0)->DiskSize = 3000;
  Post(*changed);
  // The alert keeps its Id and its first OldValue of 1000, while NewValue follows the latest post
  // to 3000.
  EXPECT_EQ(Value("SELECT Id || '|' || OldValue || '|' || NewValue FROM qmAlerts"), alert + "|1000|3000");
  Handle(19, TAlertAction::alhUpdate);
  EXPECT_EQ(Value("SELECT DiskSize FROM qmDisks"), "3000");
  EXPECT_EQ(AlertTypes(), "");
}

TEST_F(AlertHandling, AutoHandleAcceptsNewRetiresMissingAndLeavesProblems) {
  Post(*Audit());
  auto changed = Audit();
  changed->Disks->Delete(0);
  changed->PNPDevices->GetItem(0)->ConfigManagerErrorCode = 22;
  contract::TPNPDevice& usb = changed->PNPDevices->Add();
  usb.WmiId = "USB\\2";
  usb.DeviceType = "qmPNPDevices";
  Post(*changed);
  // Here 1 is the new USB device, 2 the missing disk and 127 the bridge's configuration problem.
  ASSERT_EQ(AlertTypes(), "1,2,127");
  contract::TIds ids;
  for (int type : {1, 2, 127}) ids.AddItem(AlertOf(type));
  // An id with no alert behind it is passed over rather than failing the call.
  ids.AddItem(999999);  // gone already: passed over
  EXPECT_EQ(served_.Service().AutoHandleAlerts(served_.AdminToken(), &ids), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(AlertTypes(), "127");
  EXPECT_EQ(Value("SELECT AlertStatus FROM qmPNPDevices WHERE WmiId = 'USB\\2'"), "0");
  // The missing disk is retired through its device row, found by the disk's WmiId.
  EXPECT_EQ(Value("SELECT IsArchived FROM qmPNPDevices WHERE WmiId = 'DISK0'"), "1");

  contract::TIds none;
  // An empty list handles nothing and still answers OK.
  EXPECT_EQ(served_.Service().AutoHandleAlerts(served_.AdminToken(), &none), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(AlertTypes(), "127");
}

// The machine windows' lists over what the audits stored.
TEST_F(AlertHandling, ListsShowTheAuditedMachine) {
  Post(*Audit());
  const std::int32_t machine = std::stoi(Value("SELECT Id FROM qmMachines"));
  // A spare device tied to no machine, inserted next to the machine's audited rows.
  Value("INSERT INTO qmPNPDevices (DeviceType, Description) VALUES ('qmPNPDevices', 'spare') RETURNING Id");
  // An alert on the machine itself, inserted directly rather than raised by an audit.
  Value("INSERT INTO qmAlerts (MachineId, ItemType, ItemDescription, AlertType, AlertTimeInfo)"
        " VALUES (" + std::to_string(machine) + ", 'qmMachines', 'pc-h', 3, now()) RETURNING Id");
  contract::IVexService& service = served_.Service();
  const std::string& token = served_.AdminToken();
  TResultCode code{};
  std::int32_t total = 0;
  // A dataset that is absent counts as -1, so it fails the comparison instead of passing as an
  // empty list.
  auto rows = [](const std::unique_ptr<rpc::Binary>& answer, const char* name) {
    const data::DataStream stream = Decoded(answer);
    const data::Dataset* dataset = stream.FindDataset(name);
    return dataset == nullptr ? -1 : static_cast<int>(dataset->rows.size());
  };
  EXPECT_EQ(rows(service.GetMachines(token, 1, 50, "", nullptr, total, code), "Machines"), 1);
  EXPECT_EQ(rows(service.GetMachinePNPDevices(token, machine, 1, 50, "", nullptr, total, code), "PNPDevices"), 3);
  // total is overwritten by each call, so it is checked right after the call it belongs to.
  EXPECT_EQ(total, 3);
  EXPECT_EQ(rows(service.GetMachinesSoftware(token, machine, 1, 50, "", nullptr, total, code), "MachinesSoftware"), 1);
  EXPECT_EQ(rows(service.GetPartSummary(token, 1, 50, "", nullptr, total, code), "PNPDeviceSummary"), 1);
  EXPECT_EQ(rows(service.GetAlertsSummary(token, 1, 50, "", nullptr, total, code), "AlertSummary"), 0);
  // code is also overwritten by every call, so this checks only the last one.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
}

}  // namespace
}  // namespace vex::service::testing
