// The inventory's record windows through the real stack: a machine with its components, device
// moves and look-ups, machine saves, products, lent stock and asset tags.
#include <gtest/gtest.h>

#include "platform/rpc/errors.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/lib/date_time.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

// Each test gets its own ServedService, so ids and row counts start from a fresh catalog.
class InventoryRecords : public ::testing::Test {
 protected:
  // Runs the statement on the served catalog and returns the single value QueryValue yields as
  // text; the tests use it both to read results and to set up rows behind the service's back.
  std::string Sql(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }
  // Appending RETURNING Id makes an INSERT yield the new row's id; std::stoi throws if the
  // statement returns nothing numeric, which fails the test at the insert.
  std::int32_t Insert(const std::string& sql) { return std::stoi(Sql(sql + " RETURNING Id")); }
  // Adds a device on the machine whose Description repeats its DeviceType and returns its id; the
  // tests pass a table name such as qmDisks as the type, next to the detail row they insert there.
  std::int32_t Device(std::int32_t machine, const std::string& type) {
    return Insert("INSERT INTO qmPNPDevices (MachineId, DeviceType, Description) VALUES (" + std::to_string(machine) +
                  ", '" + type + "', '" + type + "')");
  }
  // The dataset names of the answer in order, each with its row count.
  static std::string Parts(const std::unique_ptr<rpc::Binary>& answer) {
    std::string parts;
    // std::get throws if an entry is not a Dataset, so this helper only suits answers made of
    // datasets alone.
    const data::DataStream stream = Decoded(answer);
    for (const data::StreamEntry& entry : stream.Entries()) {
      const data::Dataset& dataset = std::get<data::Dataset>(entry);
      // A space goes before every name but the first: an answer with Disks of one row and Slots of
      // none gives "Disks:1 Slots:0", and an answer with no entries gives "".
      parts += (parts.empty() ? "" : " ") + dataset.name + ":" + std::to_string(dataset.rows.size());
    }
    return parts;
  }

  // served_ is declared before the two references below because members are built in declaration
  // order and both bind to what it returns.
  ServedService served_;
  contract::IVexService& service_ = served_.Service();
  const std::string& token_ = served_.AdminToken();
};

// The machine gets a disk device with its qmDisks row, a plain device, one slot and one software
// installation, so each count in the expected strings can be traced to one insert.
TEST_F(InventoryRecords, AMachineIsReadWithItsComponentsAndEachKindOnItsOwn) {
  const std::int32_t machine = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-1')");
  const std::int32_t disk = Device(machine, "qmDisks");
  Insert("INSERT INTO qmDisks (PNPDeviceId, DiskSize) VALUES (" + std::to_string(disk) + ", 100)");
  const std::int32_t bridge = Device(machine, "qmPNPDevices");
  Insert("INSERT INTO qmSlots (MachineId, Tag) VALUES (" + std::to_string(machine) + ", 'PCI1')");
  const std::string product = std::to_string(Insert("INSERT INTO qmSoftware (Product) VALUES ('Editor')"));
  Insert("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) VALUES (" + std::to_string(machine) + ", " + product +
         ")");
  TResultCode code{};

  // PNPDevices counts both devices while Disks counts only the one with a qmDisks row; the eight
  // dataset names come back in this fixed order even when empty.
  EXPECT_EQ(Parts(service_.GetMachineEx(token_, machine, code)),
            "Machines:1 PNPDevices:2 Slots:1 MachinesSoftware:1 Processors:0 Disks:1 NetworkAdapters:0 "
            "VideoControllers:0");
  EXPECT_EQ(Parts(service_.GetMachineDisks(token_, machine, code)), "Disks:1");
  EXPECT_EQ(Parts(service_.GetMachineSlots(token_, machine, code)), "Slots:1");
  // GetDisk on a device with no qmDisks row still answers with its PNPDevices row and an empty
  // Disks dataset rather than failing.
  EXPECT_EQ(Parts(service_.GetDisk(token_, disk, code)), "PNPDevices:1 Disks:1");
  EXPECT_EQ(Parts(service_.GetDisk(token_, bridge, code)), "PNPDevices:1 Disks:0");
  // The same code variable serves all five calls above, so this checks the result left by the last
  // one.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);

  // A user with only the help desk module gets the same eight dataset names with no rows, and the
  // refusal comes back as ACCESS_DENIED in the code, not as an exception.
  const auto clerk = served_.AddUser("Clerk", {TModuleCode::modHelpDesk});
  EXPECT_EQ(Parts(service_.GetMachineEx(clerk->AuthenticationCode, machine, code)),
            "Machines:0 PNPDevices:0 Slots:0 MachinesSoftware:0 Processors:0 Disks:0 NetworkAdapters:0 "
            "VideoControllers:0");
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
}

TEST_F(InventoryRecords, ANewMachinesDevicesAreStoredUnderItsRealId) {
  // The schemas supply each dataset's field layout, which InsertsOf needs to build rows the
  // service accepts.
  const data::Dataset machines = *Decoded(service_.GetDatasetSchema("Machines")).FindDataset("Machines");
  const data::Dataset devices = *Decoded(service_.GetDatasetSchema("PNPDevices")).FindDataset("PNPDevices");
  const data::Dataset disks = *Decoded(service_.GetDatasetSchema("Disks")).FindDataset("Disks");
  TResultCode code{};
  // The negative ids are placeholders inside one delta: the device's MachineId -1 names the new
  // machine and the disk's PNPDeviceId -2 names the new device, listed parent before child; the
  // join below finds the disk only if the server swapped each placeholder for the real id.
  service_.UpdateMachinesEx(
      token_,
      Encoded(
          {InsertsOf(machines,
                     {{-1, {{"MachineName", "new-pc"}, {"AuditMethod", 0}, {"AlertLevel", 0}, {"AlertStatus", 0}}}}),
           InsertsOf(devices, {{-2,
                                {{"MachineId", -1},
                                 {"DeviceType", "qmDisks"},
                                 {"IsAudited", false},
                                 {"ConfigManagerUserConfig", false},
                                 {"AlertStatus", 0}}}}),
           InsertsOf(disks, {{-3, {{"PNPDeviceId", -2}, {"DiskSize", std::int64_t{100}}}}})})
          .get(),
      code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmDisks k JOIN qmPNPDevices d ON d.Id = k.PNPDeviceId "
                "JOIN qmMachines m ON m.Id = d.MachineId WHERE m.MachineName = 'new-pc' AND k.DiskSize = 100"),
            "1");
}

TEST_F(InventoryRecords, AnUpdateKeepsAMachineManualOrAudited) {
  // stored is the AuditMethod the row starts with, sent the value the update carries, kept the
  // value expected afterwards.
  struct Case {
    int stored, sent, kept;
  };
  // Traced: a machine stored as 0 stays 0 when 2 is sent, one stored as 2 stays 2 when 0 is sent,
  // and one stored as 1 takes the 2 that is sent.
  for (const Case c : {Case{0, 2, 0}, Case{2, 0, 2}, Case{1, 2, 2}}) {
    const std::int32_t machine =
        Insert("INSERT INTO qmMachines (MachineName, AuditMethod) VALUES ('pc', " + std::to_string(c.stored) + ")");
    TResultCode code{};
    // Reading first gives UpdateOfFirstRow the current row, so the delta's original values match
    // what is stored and only AuditMethod differs.
    const data::DataStream read = Decoded(service_.GetMachine(token_, machine, code));
    service_.UpdateMachinesEx(
        token_, Encoded({UpdateOfFirstRow(*read.FindDataset("Machines"), {{"AuditMethod", c.sent}})}).get(), code);
    // On failure the message names the stored and sent pair, since all three cases share this
    // line.
    EXPECT_EQ(Sql("SELECT AuditMethod FROM qmMachines WHERE Id = " + std::to_string(machine)), std::to_string(c.kept))
        << c.stored << " -> " << c.sent;
  }
}

// Two sessions on one machine: saves of different fields both stand (money, a rate kept as real,
// a padded currency code and a date among them, each compared in its own type), a later save of
// a field the other changed since it was read is refused and writes nothing, and a save into the
// machine deleted since says so.
TEST_F(InventoryRecords, TwoSessionsOnAMachineKeepEachOthersChangesOrAreToldItChanged) {
  const std::int32_t machine = Insert(
      "INSERT INTO qmMachines (MachineName, Cost, Currency, ExchangeRate, DepreciationRate, DateAcquired) VALUES "
      "('pc-1', 1234.5678, 'EU', 0.1, 0.15, '2024-02-29 13:45:12.345')");
  const auto tech = served_.AddUser("Tech", {TModuleCode::modInventory});
  // Each session reads the Machines dataset once; the rows kept here act as that session's view of
  // the machine for every later save.
  const auto read = [&](const std::string& token) {
    TResultCode code{};
    return *Decoded(service_.GetMachine(token, machine, code)).FindDataset("Machines");
  };
  // save requires the call itself to succeed and returns the per-row failure messages, so an empty
  // vector means each change was written.
  const auto save = [&](const std::string& token, const data::Delta& delta) {
    TResultCode code{};
    const data::DataStream answer = Decoded(service_.UpdateMachinesEx(token, Encoded({delta}).get(), code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    return FailureMessages(answer);
  };
  const data::Dataset by_admin = read(token_);
  const data::Dataset by_tech = read(tech->AuthenticationCode);
  // The fields are joined with '|' so one query compares them all; a NULL in any field would make
  // the whole string NULL, so it is only read after Notes has been set.
  const std::string stored = "SELECT MachineName || '|' || Cost || '|' || Currency || '|' || ExchangeRate || '|' || "
                             "DepreciationRate || '|' || Notes FROM qmMachines WHERE Id = " + std::to_string(machine);
  const std::vector<std::string> none;

  // The administrator and the technician change disjoint fields from reads taken before either
  // save, so both are written.
  EXPECT_EQ(save(token_, UpdateOfFirstRow(by_admin, {{"MachineName", "pc-1a"}, {"Cost", 99.5}})), none);
  EXPECT_EQ(save(tech->AuthenticationCode,
                 UpdateOfFirstRow(by_tech, {{"DepreciationRate", 0.2}, {"Currency", "USD"}, {"ExchangeRate", 1.25},
                                            {"DateAcquired", lib::DateTime{45351.5}}, {"Notes", "Desk 4"}})),
            none);
  // Cost reads back with four decimals, as the stored 1234.5678 had, and the currency code and
  // rates read back as sent.
  EXPECT_EQ(Sql(stored), "pc-1a|99.5000|USD|1.25|0.2|Desk 4");
  // The technician's view still holds the old Cost, which the administrator changed since, so this
  // save is refused with the message, and the next line shows no field of it was written.
  EXPECT_EQ(save(tech->AuthenticationCode, UpdateOfFirstRow(by_tech, {{"Cost", 100.0}})),
            std::vector<std::string>{
                "This machine was changed by another user since you opened it: reopen it and enter your changes again"});
  EXPECT_EQ(Sql(stored), "pc-1a|99.5000|USD|1.25|0.2|Desk 4");

  // A fresh read turned into a delete by switching the kind of its only change, so the delete
  // itself is not stale.
  data::Delta removal = UpdateOfFirstRow(read(token_), {});
  removal.changes[0].kind = data::ChangeKind::kDelete;
  EXPECT_EQ(save(token_, removal), none);
  // The technician's stale view now meets a deleted machine and gets the deleted message instead
  // of the changed one.
  EXPECT_EQ(save(tech->AuthenticationCode, UpdateOfFirstRow(by_tech, {{"Notes", "Late"}})),
            std::vector<std::string>{
                "This machine was deleted by another user since you opened it: your changes were not saved"});
  // The row can still be read after the delete, and its Notes are the ones from before the refused
  // save.
  EXPECT_EQ(Sql("SELECT Notes FROM qmMachines WHERE Id = " + std::to_string(machine)), "Desk 4");
}

// The machines list saves its rows through UpdateData in the summary's fields, fewer than a
// machine has and without those the list never sends: the update writes what it carries and
// keeps the rest.
TEST_F(InventoryRecords, TheMachinesListSavesWhatItsRowsCarryAndKeepsTheRest) {
  // The location row gives the machine a LocationId whose survival shows that an unsent column is
  // kept.
  const std::string site = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Head office')"));
  const std::int32_t machine = Insert(
      "INSERT INTO qmMachines (MachineName, SuiteMask, Notes, LocationId) VALUES "
      "('pc-1', 272, 'Desk 4', " +
      site + ")");
  TResultCode code{};
  std::int32_t total = 0;
  // Page 1 of up to 100 rows ordered by Id, with no filter; total and code are filled by the call.
  data::Dataset page =
      *Decoded(service_.GetMachineSummary(token_, 1, 100, "Id", nullptr, total, code)).FindDataset("MachineSummary");
  // Dropping the three columns from the field list and from each row at the same index keeps
  // fields and values aligned, as in a row that never carried them.
  for (const char* not_sent : {"Location", "Contact", "Vendor"}) {
    const std::size_t f = data::FieldIndex(page.fields, not_sent, page.name);
    page.fields.erase(page.fields.begin() + static_cast<std::ptrdiff_t>(f));
    for (data::Row& row : page.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(f));
  }
  // Only Description is changed in the delta; the other columns it carries still hold their read
  // values.
  const data::DataStream answer = Decoded(
      service_.UpdateData(token_, Encoded({UpdateOfFirstRow(page, {{"Description", "Reception"}})}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(FailureMessages(answer), std::vector<std::string>{});
  // Description takes the new value while MachineName, SuiteMask, Notes and LocationId keep
  // theirs, LocationId included though its Location column was not sent.
  EXPECT_EQ(Sql("SELECT Description || '|' || MachineName || '|' || SuiteMask || '|' || Notes || '|' || LocationId "
                "FROM qmMachines WHERE Id = " +
                std::to_string(machine)),
            "Reception|pc-1|272|Desk 4|" + site);
}

TEST_F(InventoryRecords, PartsMoveBetweenMachinesAndAreFoundArchivedOrNot) {
  const std::int32_t machine = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-1')");
  const std::int32_t other = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-2')");
  const std::int32_t first = Device(machine, "qmDisks");
  const std::int32_t second = Device(machine, "qmPNPDevices");
  const std::string both = std::to_string(first) + ", " + std::to_string(second);
  // Reports the machine id of a device as text, or "spare" when its MachineId is NULL.
  auto machine_of = [&](std::int32_t device) {
    return Sql("SELECT coalesce(MachineId::text, 'spare') FROM qmPNPDevices WHERE Id = " + std::to_string(device));
  };

  // An empty or blank id list is accepted as a move of nothing.
  for (const char* nothing : {"", "  "})
    EXPECT_EQ(service_.EWFMoveParts(token_, nothing, other), TResultCode::VEX_RESULT_OK);
  // A list holding anything but ids is refused with an exception, and the next line shows the
  // whole call was refused: the first id in it was not moved.
  EXPECT_ANY_THROW(service_.EWFMoveParts(token_, std::to_string(first) + ", 1 OR 1=1", other));
  EXPECT_EQ(machine_of(first), std::to_string(machine));

  // Uninstalling clears MachineId, so both devices become spare.
  EXPECT_EQ(service_.EWFUninstallParts(token_, both), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(machine_of(second), "spare");
  TResultCode code{};
  std::int32_t total = 0;
  // The part list's total counts both devices after the uninstall.
  service_.GetPartSummary(token_, 1, 50, "", nullptr, total, code);
  EXPECT_EQ(total, 2);
  // A move sets MachineId again, here on the second machine.
  EXPECT_EQ(service_.EWFMoveParts(token_, both, other), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(machine_of(first), std::to_string(other));

  // The device is archived behind the service's back; LocateDeviceInfo still finds it and reports
  // the flag, its DeviceType and its machine id as text.
  Sql("UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = " + std::to_string(first));
  bool archived = false;
  std::string type, located;
  EXPECT_EQ(service_.LocateDeviceInfo(token_, first, archived, type, located), TResultCode::VEX_RESULT_OK);
  EXPECT_TRUE(archived);
  EXPECT_EQ(type, "qmDisks");
  EXPECT_EQ(located, std::to_string(other));
  // An unknown device id throws instead of returning a result code.
  EXPECT_ANY_THROW(service_.LocateDeviceInfo(token_, 999999, archived, type, located));
}

TEST_F(InventoryRecords, ProductsAreMadeOnceReadWithTheirItemsAndMerged) {
  std::int32_t made = 0, again = 0;
  // Asking twice for the same name returns the id of the product made the first time instead of a
  // second product.
  ASSERT_EQ(service_.QuickCreateProduct(token_, "Editor", made), TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(service_.QuickCreateProduct(token_, "Editor", again), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(again, made);
  const std::string product = std::to_string(made);
  // The two items, of Type 1 and Type 3, end up one in SoftwareAssets and one in SoftwareContracts
  // in the answer below.
  Insert("INSERT INTO qmSoftwareItems (SoftwareId, Type, SerialNumber) VALUES (" + product + ", 1, 'LIC-1')");
  Insert("INSERT INTO qmSoftwareItems (SoftwareId, Type, SerialNumber) VALUES (" + product + ", 3, 'SUP-1')");
  const std::int32_t machine = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-1')");
  // The installation is archived, and LocateSoftwareInfo still finds it, reporting the flag and
  // its machine id.
  const std::int32_t install = Insert("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, IsArchived) VALUES (" +
                                      std::to_string(machine) + ", " + product + ", 1)");
  TResultCode code{};
  EXPECT_EQ(Parts(service_.GetSoftwareEx(token_, made, code)), "Software:1 SoftwareAssets:1 SoftwareContracts:1");
  EXPECT_EQ(Parts(service_.GetSoftwareContracts(token_, made, code)), "SoftwareContracts:1");
  bool archived = false;
  std::string located;
  EXPECT_EQ(service_.LocateSoftwareInfo(token_, install, archived, located), TResultCode::VEX_RESULT_OK);
  EXPECT_TRUE(archived);
  EXPECT_EQ(located, std::to_string(machine));

  std::int32_t target = 0;
  service_.QuickCreateProduct(token_, "Editor Pro", target);
  contract::TIds none;
  // An empty id list merges nothing and still returns OK.
  EXPECT_EQ(service_.MergeSoftware(token_, &none, target), TResultCode::VEX_RESULT_OK);
  contract::TIds ids;
  ids.AddItem(made);
  EXPECT_EQ(service_.MergeSoftware(token_, &ids, target), TResultCode::VEX_RESULT_OK);
  // Merging the first product moves both of its items to the target, giving a count of 2.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmSoftwareItems WHERE SoftwareId = " + std::to_string(target)), "2");
}

// Two titles that two machines have both of (one with an alert on the merged installation), and
// a third machine the merged one only, as audits post them: after the merge each machine holds one
// installation of the title that remains, the target's, which takes what users entered on the
// merged one (who installed it, its notes, the references to it); the licence report counts each
// machine once, and the next audit of a machine with both packages finds nothing new. A machine
// first audited after the merge holds one installation of the title too (while the same package
// for two architectures stays two), and once the alias is deleted, the merge undone by hand, the
// merged package is a title of its own again at the next audit.
TEST_F(InventoryRecords, AMergeLeavesEachMachineOneInstallationOfTheTitle) {
  // Builds an audit listing binutils-common and, when with_target is set, binutils before it; each
  // package's WmiId is its name with ":amd64" and its version is 2.40.
  const auto audit_of = [](const std::string& machine, bool with_target) {
    auto audit = std::make_unique<contract::TMachineAudit>();
    audit->MachineName = machine;
    const auto install = [&](const char* package) {
      contract::TSoftwareInstall& item = audit->Software->Add();
      item.Description = package;
      item.WmiId = std::string(package) + ":amd64";
      item.SpecificVersion = "2.40";
    };
    if (with_target) install("binutils");
    install("binutils-common");
    return audit;
  };
  const auto post = [&](const contract::TMachineAudit& audit) {
    contract::TMachineExistsResult found{};
    ASSERT_EQ(service_.PostAuditResults(token_, &audit, found), TResultCode::VEX_RESULT_OK);
  };
  // pc-1 and pc-2 hold both titles, pc-3 only the one that will be merged.
  for (const char* machine : {"pc-1", "pc-2"}) post(*audit_of(machine, true));
  post(*audit_of("pc-3", false));
  // An alert on pc-2's installation of the merged title.
  const auto changed = audit_of("pc-2", true);
  // Item 1 is binutils-common because binutils was added first; the new ProductID on the re-posted
  // audit is what raises the alert checked next.
  changed->Software->GetItem(1)->ProductID = "PID-2";
  post(*changed);
  ASSERT_EQ(Sql("SELECT AlertStatus FROM qmMachines WHERE MachineName = 'pc-2'"), "1");
  // The products were made by the audits, so their ids are looked up by name, as are pc-1's two
  // installations, one of each title.
  const std::string target = Sql("SELECT Id FROM qmSoftware WHERE Product = 'binutils'");
  const std::string merged = Sql("SELECT Id FROM qmSoftware WHERE Product = 'binutils-common'");
  const std::string kept = Sql("SELECT ms.Id FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId"
                               " WHERE m.MachineName = 'pc-1' AND ms.SoftwareId = " + target);
  const std::string dropped = Sql("SELECT ms.Id FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId"
                                  " WHERE m.MachineName = 'pc-1' AND ms.SoftwareId = " + merged);
  // Notes on both installations, an installer and a help call reference on the dropped one stand
  // for what users entered, so the merge's carrying over of each can be checked.
  Sql("UPDATE qmMachinesSoftware SET Notes = 'on the desk' WHERE Id = " + kept);
  Sql("UPDATE qmMachinesSoftware SET Notes = 'key in the drawer', InstalledById = " +
      std::to_string(served_.Admin().Id) + " WHERE Id = " + dropped);
  const std::string call = std::to_string(
      Insert("INSERT INTO qmHelpcalls (OwnerId, Subject) VALUES (" + std::to_string(served_.Admin().Id) + ", 'ld')"));
  Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + call + ", 'qmHelpcalls', " + dropped +
      ", 'qmMachinesSoftware')");
  // A licence of the target title, counted by LicenceReportInstalls below.
  Sql("INSERT INTO qmSoftwareItems (SoftwareId, Type, LicenseType, LicenseCount) VALUES (" + target + ", 0, 0, 2)");

  contract::TIds ids;
  ids.AddItem(std::stoi(merged));
  ASSERT_EQ(service_.MergeSoftware(token_, &ids, std::stoi(target)), TResultCode::VEX_RESULT_OK);
  // After the merge each machine has exactly one installation row, of the target, whether it had
  // both titles or only the merged one.
  EXPECT_EQ(Sql("SELECT string_agg(m.MachineName || ' ' || ms.SoftwareId, ',' ORDER BY m.MachineName)"
                " FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId"),
            "pc-1 " + target + ",pc-2 " + target + ",pc-3 " + target);
  // The kept installation's Notes gain the dropped one's after a newline, kept first, and it takes
  // the dropped one's installer.
  EXPECT_EQ(Sql("SELECT Notes || '|' || InstalledById FROM qmMachinesSoftware WHERE Id = " + kept),
            "on the desk\nkey in the drawer|" + std::to_string(served_.Admin().Id));
  // The help call's reference moved from the dropped installation to the kept one.
  EXPECT_EQ(Sql("SELECT string_agg(RefId::text, ',') FROM qmReferences WHERE ItemId = " + call), kept);
  // The report counts pc-1, pc-2 and pc-3 once each, 3 in all.
  EXPECT_EQ(LicenceReportInstalls(service_, token_, served_.Catalog(), "binutils"), "3");
  // The alert raised on pc-2's dropped installation is removed with it, and pc-2's AlertStatus
  // goes back to 0.
  EXPECT_EQ(Sql("SELECT (SELECT count(*) FROM qmAlerts) || ' ' || AlertStatus FROM qmMachines WHERE MachineName = 'pc-2'"),
            "0 0")
      << "the dropped installation's alert goes with it";

  // Re-auditing pc-1 with both packages leaves one live installation and raises no alert, so the
  // merged package is taken as the target title.
  post(*audit_of("pc-1", true));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMachinesSoftware ms JOIN qmMachines m ON m.Id = ms.MachineId"
                " WHERE m.MachineName = 'pc-1' AND ms.IsArchived = 0"),
            "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAlerts"), "0");
  EXPECT_EQ(LicenceReportInstalls(service_, token_, served_.Catalog(), "binutils"), "3");

  // Lists a machine's live installations by product name, sorted and comma-joined.
  const auto titles_of = [&](const std::string& machine) {
    return Sql("SELECT string_agg(s.Product, ',' ORDER BY s.Product) FROM qmMachinesSoftware ms"
               " JOIN qmSoftware s ON s.Id = ms.SoftwareId JOIN qmMachines m ON m.Id = ms.MachineId"
               " WHERE m.MachineName = '" + machine + "' AND ms.IsArchived = 0");
  };
  // pc-4 is first audited after the merge, with both binutils packages and libc6 for two
  // architectures that differ only in the WmiId suffix.
  auto later = audit_of("pc-4", true);
  for (const char* arch : {"amd64", "i386"}) {
    contract::TSoftwareInstall& item = later->Software->Add();
    item.Description = "libc6";
    item.WmiId = std::string("libc6:") + arch;
    item.SpecificVersion = "2.36";
  }
  post(*later);
  // The two binutils packages give one binutils installation, while the two libc6 packages stay
  // two installations.
  EXPECT_EQ(titles_of("pc-4"), "binutils,libc6,libc6");
  // pc-4 makes the fourth machine in the report.
  EXPECT_EQ(LicenceReportInstalls(service_, token_, served_.Catalog(), "binutils"), "4");

  // With every row of qmSoftwareAliases deleted, pc-1's next audit lists binutils-common as a
  // title again and raises an alert of type 1 naming it.
  Sql("DELETE FROM qmSoftwareAliases");
  post(*audit_of("pc-1", true));
  EXPECT_EQ(titles_of("pc-1"), "binutils,binutils-common");
  EXPECT_EQ(Sql("SELECT string_agg(a.ItemDescription, ',') FROM qmAlerts a JOIN qmMachines m ON m.Id = a.MachineId"
                " WHERE m.MachineName = 'pc-1' AND a.AlertType = 1"),
            "binutils-common");
}

// A target that is missing or archived refuses the merge, whose products stay as they were.
TEST_F(InventoryRecords, MergingIntoAProductThatIsNotThereIsRefused) {
  const std::int32_t product = Insert("INSERT INTO qmSoftware (Product) VALUES ('Editor')");
  const std::int32_t archived = Insert("INSERT INTO qmSoftware (Product, IsArchived) VALUES ('Old', 1)");
  const std::int32_t machine = Insert("INSERT INTO qmMachines (MachineName) VALUES ('pc-1')");
  Insert("INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) VALUES (" + std::to_string(machine) + ", " +
         std::to_string(product) + ")");
  contract::TIds ids;
  ids.AddItem(product);
  // Both an archived product and an id with no row must throw a ServerException whose text
  // mentions the missing target; ADD_FAILURE marks the case where no exception came.
  for (const std::int32_t target : {archived, 999999}) {
    SCOPED_TRACE(target);
    try {
      service_.MergeSoftware(token_, &ids, target);
      ADD_FAILURE() << "the merge was taken";
    } catch (const rpc::ServerException& refused) {
      EXPECT_NE(std::string(refused.what()).find("merge target does not exist"), std::string::npos) << refused.what();
    }
    // After each refusal the merged product still exists and the installation still points at it.
    EXPECT_EQ(Sql("SELECT count(*) FROM qmSoftware WHERE Id = " + std::to_string(product)), "1");
    EXPECT_EQ(Sql("SELECT SoftwareId FROM qmMachinesSoftware"), std::to_string(product));
  }
}

TEST_F(InventoryRecords, LentStockCountsItsLoans) {
  const std::int32_t item = Insert("INSERT INTO qmMiscellany (Description, Total) VALUES ('Projector', 4)");
  TResultCode code{};
  // usage starts at -1 so the checks show the call wrote it.
  std::int32_t usage = -1;
  // With no loans, GetMiscellanyEx returns an empty MiscellanyLoans dataset and a usage of 0.
  EXPECT_EQ(Parts(service_.GetMiscellanyEx(token_, item, usage, code)), "Miscellany:1 MiscellanyLoans:0");
  EXPECT_EQ(usage, 0);

  Insert("INSERT INTO qmMiscellanyLoans (MiscellanyId, LoanedTo, UsageCount) VALUES (" + std::to_string(item) +
         ", 'Ann', 2)");
  const std::int32_t loan = Insert("INSERT INTO qmMiscellanyLoans (MiscellanyId, LoanedTo, UsageCount) VALUES (" +
                                   std::to_string(item) + ", 'Bob', 1)");
  EXPECT_EQ(Parts(service_.GetMiscellany(token_, item, usage, code)), "Miscellany:1");
  // The usage is the sum of the loans' UsageCount: 2 + 1 = 3.
  EXPECT_EQ(usage, 3);
  std::int32_t total = 0;
  // Page 1 with a page size of 1 returns one loan, while total counts both.
  EXPECT_EQ(Parts(service_.GetMiscellanyLoans(token_, item, 1, 1, "", total, code)), "MiscellanyLoans:1");
  EXPECT_EQ(total, 2);
  EXPECT_EQ(Parts(service_.GetMiscellanyLoan(token_, loan, code)), "MiscellanyLoans:1");
}

TEST_F(InventoryRecords, AnAssetTagIsTheFirstFreeOfItsNumberItsHoldersAndTheRowCountOnwards) {
  using contract::TAssetTagType;
  // With no devices the tag is the prefix PART followed by the number asked for.
  EXPECT_EQ(service_.GetAssetTag(TAssetTagType::attPart, 5), "PART5");
  // Devices 1 to 9 hold the tags of 1 to 9.
  Sql("INSERT INTO qmPNPDevices (Id, DeviceType, Tag) OVERRIDING SYSTEM VALUE SELECT n, 'qmPNPDevices', 'PART' || n "
      "FROM generate_series(1, 9) n");
  // PART3 is held by device 3, whose own number gives PART3 again, so the search runs on from the
  // row count of 9 to the first free tag, PART10.
  EXPECT_EQ(service_.GetAssetTag(TAssetTagType::attPart, 3), "PART10");
  // Device 20 holds the tag of 12: its own number is free.
  Sql("INSERT INTO qmPNPDevices (Id, DeviceType, Tag) OVERRIDING SYSTEM VALUE VALUES (20, 'qmPNPDevices', 'PART12')");
  // PART12 is held by device 20, and PART20 is free, so that is the answer.
  EXPECT_EQ(service_.GetAssetTag(TAssetTagType::attPart, 12), "PART20");

  // The machine prefix comes from the served setting, and no machine holds M-7.
  WriteServedSetting(served_.Host(), setting::kMachineTagPrefix, "M-");
  EXPECT_EQ(service_.GetAssetTag(TAssetTagType::attMachine, 7), "M-7");
}

}  // namespace
}  // namespace vex::service::testing
