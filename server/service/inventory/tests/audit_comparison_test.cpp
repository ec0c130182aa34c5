// The comparison on small fixture audits: which alerts, corrections and inserts each change gives.
#include <gtest/gtest.h>

#include <functional>

#include "server/service/inventory/audit_comparison.h"

namespace vex::service::inventory {
namespace {

using contract::TMachineAudit;

// A stored machine 7 with one disk, one device and two slots; the posted audit starts equal.
std::unique_ptr<TMachineAudit> Fixture(bool stored) {
  // Stored and posted differ only in their ids: the stored audit carries machine 7, disk 70 and
  // device 71, while the posted audit has none, as a fresh audit would.
  auto audit = std::make_unique<TMachineAudit>();
  audit->Id = stored ? "7" : "";
  audit->MachineName = "pc-7";
  audit->BiosVersion = "1.0";
  audit->UserName = "ann";
  contract::TDisk& disk = audit->Disks->Add();
  disk.Id = stored ? "70" : "";
  disk.WmiId = "DISK0";
  disk.Description = "Disk";
  disk.InterfaceType = "SCSI";
  disk.DiskSize = 1000;
  disk.Partitions = 1;
  contract::TPNPDevice& device = audit->PNPDevices->Add();
  device.Id = stored ? "71" : "";
  device.WmiId = "PCI\\1";
  device.Description = "Bridge";
  // Two equal slots, so a case can rename one tag or add a third.
  for (const char* tag : {"Slot1", "Slot2"}) {
    contract::TSlot& slot = audit->Slots->Add();
    slot.Tag = tag;
    slot.CurrentUsage = 3;
  }
  return audit;
}

// change edits the posted audit, the stored audit, or both. The expectations after rules default
// to none, so short cases list only their alerts and updated fields.
struct Case {
  std::string name;
  std::function<void(TMachineAudit& posted, TMachineAudit& stored)> change;
  std::vector<AlertRule> rules;
  std::vector<std::int32_t> alert_types;  // in the order raised
  // The fields the comparison corrects without raising an alert, in order.
  std::vector<std::string> updated_fields;
  std::size_t new_items = 0;
  std::size_t slot_inserts = 0;
  bool slots_deleted = false;
};

// As the case names show, 1 is a new item, 2 a missing item, 19 a changed disk size, 6 a changed
// BIOS version, 36 a serial number and 127 a configuration problem. A WmiId differing in letter
// case gives a missing item and then a new one.
std::vector<Case> Cases() {
  return {
      {"unchanged", [](TMachineAudit&, TMachineAudit&) {}, {}, {}, {}},
      {"new device",
       [](TMachineAudit& p, TMachineAudit&) { p.PNPDevices->Add().WmiId = "USB\\2"; }, {}, {1}, {}, 1},
      {"missing device", [](TMachineAudit& p, TMachineAudit&) { p.PNPDevices->Delete(0); }, {}, {2}, {}},
      {"blanks around the WmiId are the same item",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->WmiId = " DISK0 "; }, {}, {}, {}},
      {"letter case of the WmiId makes another item",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->WmiId = "disk0"; }, {}, {2, 1}, {}, 1},
      {"changed field", [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->DiskSize = 2000; }, {}, {19}, {}},
      {"component texts compare without case",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->InterfaceType = " scsi"; }, {}, {}, {}},
      {"machine texts compare with case", [](TMachineAudit& p, TMachineAudit&) { p.BiosVersion = "1.0A"; }, {}, {6},
       {}},
      {"serial number changed",
       [](TMachineAudit& p, TMachineAudit& s) {
         s.SerialNumber = "SN-A";
         p.SerialNumber = "SN-B";
       },
       {}, {36}, {}},
      {"serial number first read", [](TMachineAudit& p, TMachineAudit&) { p.SerialNumber = "SN-A"; }, {}, {36}, {}},
      {"serial number that could not be read",
       [](TMachineAudit& p, TMachineAudit& s) {
         // The stored serial number meets a posted one that could not be read, and no alert is
         // raised.
         s.SerialNumber = "SN-A";
         p.SerialNumber = " \xC2\xA0";
       },
       {}, {}, {}},
      {"silent field", [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->Partitions = 2; }, {}, {},
       {"Partitions"}},
      {"user name corrected silently", [](TMachineAudit& p, TMachineAudit&) { p.UserName = "Ann"; }, {}, {},
       {"UserName"}},
      {"smart-update rule",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->DiskSize = 2000; },
       {{19, "", "", true}}, {}, {"DiskSize"}},
      {"ignore rule of this machine",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->DiskSize = 2000; },
       {{19, "7", "", false}}, {}, {}},
      {"ignore rule of another machine",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->DiskSize = 2000; },
       {{19, "8", "", false}}, {19}, {}},
      {"ignore rule of another item",
       [](TMachineAudit& p, TMachineAudit&) { p.Disks->GetItem(0)->DiskSize = 2000; },
       {{19, "", "DISK9", false}}, {19}, {}},
      {"excluded new item", [](TMachineAudit& p, TMachineAudit&) { p.PNPDevices->Add().WmiId = "USB\\2"; },
       {{1, "", "USB\\2", false}}, {}, {}},
      {"exclusion of another machine",
       [](TMachineAudit& p, TMachineAudit&) { p.PNPDevices->Add().WmiId = "USB\\2"; },
       {{1, "8", "USB\\2", false}}, {1}, {}, 1},
      {"unaccepted component keeps its alert",
       [](TMachineAudit&, TMachineAudit& s) { s.PNPDevices->GetItem(0)->AlertStatus = 1; }, {}, {1}, {}},
      {"configuration problem",
       [](TMachineAudit& p, TMachineAudit&) { p.PNPDevices->GetItem(0)->ConfigManagerErrorCode = 22; }, {}, {127},
       {"ConfigManagerErrorCode"}},
      {"item not compared", [](TMachineAudit& p, TMachineAudit& s) {
         // An item marked with AlertLevel 2 is not compared, so its absence from the posted audit
         // raises nothing.
         s.Disks->GetItem(0)->AlertLevel = 2;
         p.Disks->Delete(0);
       }, {}, {}, {}},
      {"slot tags reconciled",
       [](TMachineAudit& p, TMachineAudit&) { p.Slots->GetItem(1)->Tag = "Slot3"; }, {}, {}, {}, 0, 1},
      {"slot count changed", [](TMachineAudit& p, TMachineAudit&) { p.Slots->Add().Tag = "Slot3"; }, {}, {}, {}, 0, 3,
       true},
  };
}

TEST(AuditComparison, Cases) {
  for (const Case& c : Cases()) {
    // Names the failing case in every failure message, since all cases run inside one test.
    SCOPED_TRACE(c.name);
    auto posted = Fixture(false);
    auto stored = Fixture(true);
    c.change(*posted, *stored);
    // The rules are bound to the stored machine's id, "7", so a rule naming machine "8" does not
    // apply.
    const AuditDifferences out = CompareAudits(*posted, *stored, AlertRules(c.rules, stored->Id));
    std::vector<std::int32_t> types;
    for (const RaisedAlert& alert : out.alerts) types.push_back(alert.alert_type);
    EXPECT_EQ(types, c.alert_types);
    std::vector<std::string> fields;
    for (const FieldUpdate& update : out.updates) fields.emplace_back(update.field);
    EXPECT_EQ(fields, c.updated_fields);
    EXPECT_EQ(out.new_items.size(), c.new_items);
    EXPECT_EQ(out.slots.inserts.size(), c.slot_inserts);
    EXPECT_EQ(out.slots.delete_all, c.slots_deleted);
  }
}

// A stored machine with AlertLevel 2 is skipped as a whole, so even the changed BIOS version
// raises no alert.
TEST(AuditComparison, MachineNotComparedChangesNothing) {
  auto posted = Fixture(false);
  auto stored = Fixture(true);
  stored->AlertLevel = 2;
  posted->BiosVersion = "2.0";
  const AuditDifferences out = CompareAudits(*posted, *stored, AlertRules({}, "7"));
  EXPECT_TRUE(out.skipped);
  EXPECT_TRUE(out.alerts.empty());
}

TEST(AuditComparison, ValueAlertCarriesBothValues) {
  auto posted = Fixture(false);
  auto stored = Fixture(true);
  posted->Disks->GetItem(0)->DiskSize = 2000;
  // The alert names the disk by its stored id and by the view's item type, and it carries both the
  // stored and the posted value.
  const AuditDifferences out = CompareAudits(*posted, *stored, AlertRules({}, "7"));
  ASSERT_EQ(out.alerts.size(), 1u);
  EXPECT_EQ(out.alerts[0].item_id, "70");
  EXPECT_EQ(out.alerts[0].item_type, "qmPNPDevicesDisks");
  EXPECT_EQ(out.alerts[0].old_value, "1000");
  EXPECT_EQ(out.alerts[0].new_value, "2000");
  EXPECT_EQ(out.alerts[0].value_type, 20);
  EXPECT_TRUE(out.alerts[0].notify);
}

// HomeOf maps a view's column to the table and column that hold it. A disk's AlertStatus lives on
// its device row, found through qmDisks.PNPDeviceId with $1 as the disk id. A column with no home,
// such as the user's Password, throws.
TEST(ItemKinds, ViewColumnsGoToTheirBaseTables) {
  EXPECT_EQ(HomeOf("qmPNPDevicesDisks", "DiskSize").table, "qmDisks");
  const ColumnHome device = HomeOf("qmPNPDevicesDisks", "AlertStatus");
  EXPECT_EQ(device.table, "qmPNPDevices");
  EXPECT_EQ(device.key, "Id = (SELECT PNPDeviceId FROM qmDisks WHERE Id = $1)");
  EXPECT_EQ(HomeOf("qmMachinesSoftwareEx", "RegOwner").column, "RegUser");
  EXPECT_EQ(HomeOf("qmMachinesSoftwareEx", "HelpLink").table, "qmSoftware");
  EXPECT_THROW(HomeOf("qmUsers", "Password"), std::invalid_argument);
}

}  // namespace
}  // namespace vex::service::inventory
