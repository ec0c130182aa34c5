// The machine window's rules without a server: how sizes and clock speeds show and are typed, how
// a detail grid shows a date, the alert window's advice and commands, and the component and
// software commands on the machine's tables, which change nothing when they cannot change
// everything.
#include <gtest/gtest.h>

#include "client/inventory/machines/alert_advice.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/machines/unit_formats.h"
#include "client/shell/session/result_check.h"
#include "vex/lib/date_time.h"

namespace vex::client {
namespace {

using data::FieldType;

// Checks, with no server, the rules behind the machine windows. It covers how unit values turn
// into text and back, how a grid cell writes a date, and which advice and command flags an alert
// type and item type produce. It also covers the in-memory MachineTables operations that move,
// uninstall and delete components, add installations and make new devices. MachineTablesTest loads
// small tables for machine 7, so each operation can be checked through row values, row counts and
// HasChanges. The refusal cases expect a ServerError thrown before any row is touched, so they
// also test the all-or-nothing order of checks.
TEST(MachineUnits, ClockSpeedsAndDiskSizesAreDecimalMemoryIsBinary) {
  // stored is the raw column value handed to UnitText; shown is the exact text expected back.
  struct Case {
    UnitKind kind;
    std::int64_t stored;
    const char* shown;
  } cases[] = {
      {UnitKind::kClockSpeed, 2400, "2.4 GHz"},  // megahertz, not 2^20 hertz each
      {UnitKind::kClockSpeed, 800, "800 MHz"},
      {UnitKind::kDiskSize, 500107862016, "500 GB"},  // whole units above the round limit
      {UnitKind::kDiskSize, 1500000000, "1.5 GB"},
      {UnitKind::kMemory, 8589934592, "8 GB"},
      {UnitKind::kMemory, 1536, "1.5 KB"},
  };
  // Worked cases: clock 2400 / 1000 gives "2.4 GHz"; memory 8589934592 / 2^30 gives "8 GB", and
  // 1536 / 1024 gives "1.5 KB"; disk 1500000000 / 10^9 gives "1.5 GB". The stored value is
  // streamed on failure to show which case broke.
  for (const Case& c : cases) EXPECT_EQ(UnitText(c.kind, data::Value(c.stored)), c.shown) << c.stored;
  // A null value gives empty text rather than "0 MHz".
  EXPECT_EQ(UnitText(UnitKind::kClockSpeed, data::Value()), "");

  // The reverse direction: the helper must be set up for a unit kind before text is set, so that
  // the unit suffix is read in that kind's scale.
  lib::ITUnitHelper typed;
  SetUpUnits(typed, UnitKind::kClockSpeed);
  typed.SetText("2.4 GHz");
  EXPECT_EQ(typed.IntValue(), 2400) << "a typed 2.4 GHz is stored as 2400 MHz";
}

// Where the language's short date writes the year with two digits (en_US, "M/d/yy"), a detail grid
// shows a date with its year whole, which its filter row reads back as that year, not 2070.
TEST(DetailGridText, ADateShowsItsYearWhole) {
  // QLocale::setDefault is process-wide, so the prior default is kept and restored; EXPECT rather
  // than ASSERT lets the restore line run even when the check fails.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // A 1970 year is chosen because a two-digit "70" read back through "M/d/yy" would land in 2070.
  const QString shown = CellText(data::Value(lib::EncodeDateTime({1970, 1, 1, 9, 30, 0, 0})));
  EXPECT_TRUE(shown.startsWith("1/1/1970 9:30")) << shown.toStdString();
  QLocale::setDefault(before);
}

TEST(AlertAdviceTest, TheAdviceFollowsTheAlertTypeAndItem) {
  // The shared closing sentence that several alert types append after their own advice.
  const QString update = "You should consider updating the machine details to reflect these changes.";
  const QString video = AlertAdvice(20, "qmPNPDevicesVideoControllers");
  EXPECT_TRUE(video.startsWith("The amount of video memory for this adapter differs")) << video.toStdString();
  // The leading blank checks that the update sentence is joined to the type's own sentence with a
  // space.
  EXPECT_TRUE(video.contains(" " + update)) << "the two update sentences follow";
  EXPECT_TRUE(AlertAdvice(3, "qmMachines").startsWith(update)) << "a reminder has no sentence of its own";
  EXPECT_TRUE(AlertAdvice(2, "qmPNPDevicesDisks").startsWith("Deskhub is unable to locate this device."));
  // Type 2 on a disk gives its own sentence only; no update sentence follows.
  EXPECT_FALSE(AlertAdvice(2, "qmPNPDevicesDisks").contains(update));
  EXPECT_TRUE(AlertAdvice(1, "qmMachinesSoftwareEx").startsWith("Deskhub has detected new software"));
  // Type 1 advice depends on the item type: on qmMachines it yields no text at all.
  EXPECT_EQ(AlertAdvice(1, "qmMachines"), "");
  // The whole string is compared, so both sentences and their order are fixed for type 127 on a
  // generic device.
  EXPECT_EQ(
      AlertAdvice(127, "qmPNPDevices"),
      "A problem was found with the configuration of this device. You should consider reconfiguring this device.");
}

TEST(AlertAdviceTest, CommandsFitTheAlert) {
  struct Case {
    int type;
    const char* item;
    // The flag order here matches the tuple built from AlertCommands below.
    bool add_device, add_software, exclude, remove, changed;
  } cases[] = {
      {2, "qmPNPDevicesDisks", false, false, false, true, false},
      {1, "qmMachinesSoftwareEx", false, true, true, false, false},
      {1, "qmPNPDevices", true, false, true, false, false},
      {20, "qmPNPDevicesVideoControllers", false, false, true, false, true},
      {127, "qmPNPDevices", false, false, true, false, false},
  };
  for (const Case& c : cases) {
    const AlertCommands commands = AlertCommandsFor(c.type, c.item);
    // Comparing tuples reports all five flags of a case in one failure, with the type and item
    // streamed to name the case.
    EXPECT_EQ(std::tuple(commands.add_device, commands.add_software, commands.exclude, commands.remove_item,
                         commands.changed_value),
              std::tuple(c.add_device, c.add_software, c.exclude, c.remove, c.changed))
        << c.type << " " << c.item;
  }
}

// A machine (id 7) with a generic device (1), a disk (2) whose disk row is there, a processor
// (3) whose processor row is missing; and a product list.
class MachineTablesTest : public ::testing::Test {
 protected:
  // Device ids 1 to 3 sit at rows 0 to 2 of the devices table; later tests index rows by that
  // order.
  MachineTablesTest() {
    // The column order is Id, DeviceType, Description, MachineId, AlertLevel, so column 1 is
    // DeviceType.
    tables_.Devices().Load(
        {"PNPDevices",
         {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"DeviceType", FieldType::kString, 50, data::kFieldRequired},
          {"Description", FieldType::kString, 255, 0},
          {"MachineId", FieldType::kInt32, 0, 0},
          {"AlertLevel", FieldType::kInt32, 0, 0}},
         {{1, "qmPNPDevices", "Bridge", 7, 0}, {2, "qmDisks", "Disk", 7, 0}, {3, "qmProcessors", "CPU", 7, 0}}});
    // One field list serves both kind tables; PNPDeviceId links a kind's row to its device row.
    const data::Fields typed = {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                                {"MachineId", FieldType::kInt32, 0, 0},
                                {"PNPDeviceId", FieldType::kInt32, 0, data::kFieldRequired}};
    // Disk row 20 points at device 2; the processors table is loaded empty, so device 3 has no
    // kind's row.
    tables_.Typed(ComponentKind::kDisk).Load({"Disks", typed, {{20, 7, 2}}});
    tables_.Typed(ComponentKind::kProcessor).Load({"Processors", typed, {}});
    // Empty at start; the columns are the ones AddInstallations fills, so their defaults can be
    // checked.
    tables_.Software().Load({"MachinesSoftware",
                             {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                              {"MachineId", FieldType::kInt32, 0, data::kFieldRequired},
                              {"SoftwareId", FieldType::kInt32, 0, data::kFieldRequired},
                              {"Description", FieldType::kString, 255, 0},
                              {"InstallDate", FieldType::kDateTime, 0, 0},
                              {"IsAudited", FieldType::kBoolean, 0, 0}},
                             {}});
    // Products 31 to 33 exist; id 40, used later, is absent.
    products_.Load({"ProductList",
                    {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"Product", FieldType::kString, 255, 0}},
                    {{31, "Editor"}, {32, "Browser"}, {33, "Mail"}}});
  }

  data::Value Machine(ListTableModel& model, int row) { return model.Value(row, "MachineId"); }
  // The processors table is left out here, since it is never written; one test checks it on its
  // own.
  bool NothingChanged() {
    return !tables_.Devices().Table().HasChanges() && !tables_.Typed(ComponentKind::kDisk).Table().HasChanges() &&
           !tables_.Software().Table().HasChanges();
  }

  MachineTables tables_;
  ListTableModel products_{"ProductList"};
};

TEST_F(MachineTablesTest, AMoveCarriesTheKindsRowAndAnUninstallLeavesNoMachine) {
  // Device 2 sits at row 1, so its MachineId is read at row 1, and its disk row at row 0.
  tables_.Reassign({2}, data::Value(9));
  EXPECT_EQ(Machine(tables_.Devices(), 1), data::Value(9));
  EXPECT_EQ(Machine(tables_.Typed(ComponentKind::kDisk), 0), data::Value(9)) << "the disk row follows its device";
  // OnMachine takes a row and a machine id; after the move, row 1 no longer belongs to machine 7.
  EXPECT_FALSE(MachineTables::OnMachine(tables_.Devices(), 1, 7));
  // A null machine uninstalls the device, leaving a spare part; device 1 is at row 0.
  tables_.Reassign({1}, data::Value());
  EXPECT_TRUE(Machine(tables_.Devices(), 0).IsNull()) << "a spare part";
  // Device 1 is generic, so no kind's table should gain an edit.
  EXPECT_FALSE(tables_.Typed(ComponentKind::kProcessor).Table().HasChanges());
}

TEST_F(MachineTablesTest, ADeviceWithoutItsKindsRowIsRefusedBeforeAnythingChanges) {
  // The disk comes first in the selection: it must not be moved either.
  EXPECT_THROW(tables_.Reassign({2, 3}, data::Value(9)), ServerError);
  EXPECT_TRUE(NothingChanged());
  EXPECT_EQ(Machine(tables_.Devices(), 1), data::Value(7));
  // Column 1 is DeviceType: device 1 gets a type with no kind's table. Post commits the edit so
  // Reassign reads it.
  tables_.Devices().setData(tables_.Devices().index(0, 1), QString("qmScanner"));
  tables_.Devices().Post();
  // The unknown type is refused before device 2, listed first, is touched, even when uninstalling.
  EXPECT_THROW(tables_.Reassign({2, 1}, data::Value()), ServerError) << "an unknown device type";
  EXPECT_EQ(Machine(tables_.Devices(), 1), data::Value(7));
}

TEST_F(MachineTablesTest, DeletingADeviceDeletesItsKindsRow) {
  // Id 99 matches no device; it is passed over without an error while device 2 and its disk row
  // go.
  tables_.DeleteComponents({2, 99});
  EXPECT_EQ(tables_.DeviceRow(2), -1);
  EXPECT_EQ(tables_.TypedRow(ComponentKind::kDisk, 2), -1);
  // Three devices less the deleted one leaves two rows.
  EXPECT_EQ(tables_.Devices().rowCount(), 2);
}

TEST_F(MachineTablesTest, NewSoftwareAddsEveryProductOrNone) {
  // Product 40 is missing from the list, so the whole call fails and product 31, met first, is not
  // added either.
  EXPECT_THROW(tables_.AddInstallations({31, 40, 32}, products_, 7), ServerError);
  EXPECT_EQ(tables_.Software().rowCount(), 0) << "no installation is left behind";
  EXPECT_TRUE(NothingChanged());
  // Rows follow the order of the ids given: row 0 is 33 ("Mail") and row 2 is 32, not sorted.
  tables_.AddInstallations({33, 31, 32}, products_, 7);
  ASSERT_EQ(tables_.Software().rowCount(), 3);
  EXPECT_EQ(tables_.Software().Value(0, "Description"), data::Value("Mail"));
  EXPECT_EQ(tables_.Software().Value(2, "SoftwareId"), data::Value(32));
  // Besides the product, each new row gets a filled install date, IsAudited false and a negative
  // id until the server assigns one.
  EXPECT_FALSE(tables_.Software().Value(1, "InstallDate").IsNull());
  EXPECT_EQ(tables_.Software().Value(1, "IsAudited"), data::Value(false));
  EXPECT_LT(tables_.Software().Value(1, "Id").AsInt32(), 0) << "a temporary id until saved";
}

TEST_F(MachineTablesTest, ANewDiskGetsADeviceRowAndADiskRowPointingAtIt) {
  // MakeDevice returns a device row and, for kinds with a table, a kind's row, with neither
  // inserted.
  const MachineTables::NewDevice disk = tables_.MakeDevice(ComponentKind::kDisk, 7);
  const ListTableModel& disks = tables_.Typed(ComponentKind::kDisk);
  // FieldColumn gives the column index, cast to index the kind's row vector; PNPDeviceId must
  // equal the new device id.
  EXPECT_EQ(disk.kind[static_cast<std::size_t>(disks.FieldColumn("PNPDeviceId"))], data::Value(disk.id));
  EXPECT_EQ(disk.device[static_cast<std::size_t>(tables_.Devices().FieldColumn("DeviceType"))], data::Value("qmDisks"));
  EXPECT_EQ(tables_.DeviceRow(disk.id), -1) << "the tables take a new disk only when its window posts it";
  EXPECT_EQ(tables_.TypedRow(ComponentKind::kDisk, disk.id), -1);
  // A generic device has no kind's table, so its kind row vector is empty.
  EXPECT_TRUE(tables_.MakeDevice(ComponentKind::kGeneric, 7).kind.empty()) << "a generic device has no kind's row";
}

}  // namespace
}  // namespace vex::client
