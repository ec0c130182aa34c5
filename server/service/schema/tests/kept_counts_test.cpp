// The lists' totals the database keeps: after every kind of write, committed or taken back, each
// selection's kept total is the number of rows its list's statement gives; writers of one table
// never wait on each other for them; counts that a write may have missed are counted anew. The
// Alerts list's count takes the moves its alerts' writes filed, and is counted anew once a write of
// another table it reads may list an alert anew (an insert, only where an alert names its row) or a
// move was judged against rows changed meanwhile.
#include "server/service/core/kept_counts.h"

#include <gtest/gtest.h>

#include "server/service/core/count_cache.h"
#include "server/service/helpdesk/helpcall_lists.h"
#include "server/service/schema/tests/service_database.h"
#include "vex/data/paged_select.h"

namespace vex::service {
namespace {

using contract::TActivityFilter;
using contract::TOwnerFilter;

// A list's selection: its statement, and the kept counts that total it.
struct Listed {
  std::string name;
  std::string statement;
  data::NamedValues params;
  KeptSelection kept;
};

class KeptCountsTest : public testing::ServiceDatabaseTest {
 protected:
  KeptCountsTest() : writer_(Db().Settings()) {
    LoadFixture();
    Db().ExecuteBatch(
        "INSERT INTO qmHelpcalls (Subject, Status, AssignedToId, IsArchived) VALUES "
        "('Open', 0, 1, 0), ('Assigned', 2, 1, 0), ('Closed', 1, 1, 0), ('Waiting', 3, NULL, 0), "
        "('Unassigned', 0, NULL, 0), ('Old', 1, NULL, 1), ('Archived', 0, 1, 1);"
        "INSERT INTO qmMessages (FolderId, Status, IsArchived) VALUES (-1, 0, 0), (-1, 2, 0), (-1, 0, 1), "
        "(-2, 0, 0), (1, 0, 0);"
        "INSERT INTO qmMachines (MachineName, IsArchived) VALUES ('PC-2', 0), ('PC-3', 1)");
    for (const TOwnerFilter owner : {TOwnerFilter::oftAll, TOwnerFilter::oftPersonal, TOwnerFilter::oftGroup}) {
      for (const TActivityFilter activity : {TActivityFilter::aftAll, TActivityFilter::aftActive}) {
        HelpcallSelection calls = SelectHelpcalls(owner, activity, 1);
        listed_.push_back({"Helpcalls " + std::to_string(static_cast<int>(owner)) + "/" +
                               std::to_string(static_cast<int>(activity)),
                           Statement("Helpcalls", calls.condition), calls.params, calls.kept});
      }
    }
    for (const int folder : {-1, -2, 1}) {
      listed_.push_back({"Folder " + std::to_string(folder), Statement("FolderMessages", "1 = 1"),
                         {{"aFolderId", folder}, {"aTimeOffset", 0}},
                         {"qmMessages", "Z.FolderId = :aFolderId"}});
    }
    listed_.push_back({"Unread in the inbox", Statement("FolderMessages", "Z.Status = 0"),
                       {{"aFolderId", -1}, {"aTimeOffset", 0}},
                       {"qmMessages", "Z.FolderId = :aFolderId AND Z.Status = 0"}});
    listed_.push_back({"Machines", Statement("MachineSummary", "1 = 1"), {}, {"qmMachines", "1 = 1"}});
  }

  std::string Statement(const std::string& dataset, const std::string& condition) const {
    return "SELECT * FROM ( " + Schema().GetDataset(dataset).sql + " ) Z WHERE " + condition;
  }

  std::optional<std::int64_t> Kept(const Listed& list) { return KeptTotal(Db(), list.kept, list.params); }

  std::int64_t Counted(const Listed& list) {
    const data::QueryResult count =
        Db().Execute(data::ParseNamedParameters("SELECT count(*) FROM ( " + list.statement + " ) A"), list.params);
    return std::stoll(std::string(count.Text(0, 0)));
  }

  // Every list's kept total is what its statement counts.
  void ExpectExact(const std::string& after) {
    for (const Listed& list : listed_) EXPECT_EQ(Kept(list), Counted(list)) << list.name << " after " << after;
  }

  const Listed& Named(const std::string& name) const {
    for (const Listed& list : listed_) {
      if (list.name == name) return list;
    }
    throw std::invalid_argument(name);
  }

  data::Connection writer_;
  std::vector<Listed> listed_;
};

// A write another connection makes, by name.
struct KeptWrite {
  std::string name;
  std::string write;
};

void PrintTo(const KeptWrite& c, std::ostream* out) { *out << c.name; }

class KeptWriteTest : public KeptCountsTest, public ::testing::WithParamInterface<KeptWrite> {};

TEST_P(KeptWriteTest, EveryTotalStaysTheListsCount) {
  ExpectExact("the fixture");
  writer_.ExecuteBatch(GetParam().write);
  ExpectExact(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, KeptWriteTest,
    ::testing::Values(
        KeptWrite{"Insert", "INSERT INTO qmHelpcalls (Subject, Status, AssignedToId) VALUES ('New', 0, 1), ('Other', 2, NULL);"
                            "INSERT INTO qmMessages (FolderId, Status) VALUES (-1, 0), (1, 3);"
                            "INSERT INTO qmMachines (MachineName) VALUES ('PC-4')"},
        KeptWrite{"InsertMany", "INSERT INTO qmHelpcalls (Subject, Status, AssignedToId, IsArchived) "
                                "SELECT 'Bulk', n % 5, CASE WHEN n % 3 = 0 THEN NULL ELSE 1 END, (n % 7 = 0)::int "
                                "FROM generate_series(1, 500) n"},
        KeptWrite{"CloseAndReassign", "UPDATE qmHelpcalls SET Status = 1 WHERE Subject = 'Open';"
                                      "UPDATE qmHelpcalls SET AssignedToId = NULL WHERE Subject = 'Assigned';"
                                      "UPDATE qmHelpcalls SET AssignedToId = 1, Status = 2 WHERE Subject = 'Waiting'"},
        KeptWrite{"EditThatMovesNothing", "UPDATE qmHelpcalls SET Subject = Subject || '!', Priority = 1;"
                                          "UPDATE qmMachines SET Description = 'Audited'"},
        KeptWrite{"ArchiveAndRestore", "UPDATE qmHelpcalls SET IsArchived = 1 WHERE Subject IN ('Open', 'Waiting');"
                                       "UPDATE qmHelpcalls SET IsArchived = 0 WHERE Subject = 'Old';"
                                       "UPDATE qmMachines SET IsArchived = 1 - IsArchived"},
        KeptWrite{"ArchivedFolderTakesItsMessages", "UPDATE qmFolders SET IsArchived = 1 WHERE Id = 1"},
        KeptWrite{"DeletedFolderTakesItsMessages", "DELETE FROM qmFolders WHERE Id = 1"},
        KeptWrite{"MessagesMoved", "UPDATE qmMessages SET FolderId = -2, Status = 2 WHERE FolderId = -1"},
        KeptWrite{"Delete", "DELETE FROM qmHelpcalls WHERE Status = 0; DELETE FROM qmMessages WHERE FolderId = -1;"
                            "DELETE FROM qmMachines WHERE MachineName = 'PC-2'"},
        KeptWrite{"Truncate", "TRUNCATE qmHelpcalls, qmMessages, qmMachines CASCADE"},
        KeptWrite{"TruncateThenInsert", "BEGIN; TRUNCATE qmMachines CASCADE; INSERT INTO qmMachines (MachineName) "
                                        "VALUES ('PC-5'); COMMIT"},
        KeptWrite{"RolledBack", "BEGIN; INSERT INTO qmHelpcalls (Subject) VALUES ('Undone');"
                                "UPDATE qmMessages SET Status = 2; DELETE FROM qmMachines; ROLLBACK"},
        KeptWrite{"AfterARolledBackSavepoint",
                  "BEGIN; UPDATE qmHelpcalls SET Status = 1 WHERE Subject = 'Open'; SAVEPOINT s;"
                  " UPDATE qmHelpcalls SET IsArchived = 1; DELETE FROM qmMachines; ROLLBACK TO SAVEPOINT s;"
                  " INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('Kept', 1); RELEASE SAVEPOINT s; COMMIT"},
        KeptWrite{"UnderTheReplicaRole", "SET session_replication_role = replica;"
                                         "INSERT INTO qmHelpcalls (Subject) VALUES ('Replicated');"
                                         "UPDATE qmMessages SET Status = 2 WHERE FolderId = -1;"
                                         "RESET session_replication_role"}),
    [](const auto& info) { return info.param.name; });

// Writers that each hold a slot of the same counts take another one instead of waiting, so
// writers of one table in any order never wait on each other nor deadlock; what an open
// transaction moved counts once it commits, and never when it rolls back.
TEST_F(KeptCountsTest, WritersNeverWaitOnEachOtherAndOnlyCommittedWritesCount) {
  const Listed& mine = Named("Helpcalls 1/1");
  const Listed& nobodys = Named("Helpcalls 2/0");
  const std::int64_t before = *Kept(mine);
  data::Connection second(Db().Settings()), third(Db().Settings());
  for (data::Connection* db : {&writer_, &second, &third}) db->ExecuteBatch("SET lock_timeout = '2s'");
  writer_.ExecuteBatch("BEGIN; INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('First', 1)");
  second.ExecuteBatch("BEGIN; INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('Second', NULL)");
  writer_.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('First too', NULL)");
  second.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('Second too', 1)");
  third.ExecuteBatch("BEGIN; UPDATE qmHelpcalls SET AssignedToId = 1 WHERE Subject = 'Unassigned';"
                     "SAVEPOINT s; INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('Dropped', 1);"
                     "ROLLBACK TO SAVEPOINT s");
  EXPECT_EQ(Kept(mine), before);
  ExpectExact("open writers");
  writer_.ExecuteBatch("COMMIT");
  EXPECT_EQ(Kept(mine), before + 1);
  third.ExecuteBatch("ROLLBACK");
  second.ExecuteBatch("COMMIT");
  EXPECT_EQ(Kept(mine), before + 2);
  ExpectExact("the writers ended");
  EXPECT_EQ(Kept(nobodys), Counted(nobodys));
}

// A transaction of many statements (a save of many rows, a statement a row) adds its first move
// at once and files the others as it commits, a slot write per pair of values, and its totals
// are not read from the counts while it holds moves unfiled.
TEST_F(KeptCountsTest, ATransactionFilesItsMovesOnceAPairAsItEnds) {
  const Listed& mine = Named("Helpcalls 1/0");
  std::string statements = "BEGIN; ";
  for (int i = 0; i < 200; ++i) {
    statements += "UPDATE qmHelpcalls SET Status = " + std::string(i % 2 == 0 ? "2" : "0") + " WHERE Subject = 'Open';";
  }
  writer_.ExecuteBatch(statements +
                       "INSERT INTO qmHelpcalls (Subject, AssignedToId) VALUES ('New', 1);"
                       "SAVEPOINT s; DELETE FROM qmHelpcalls; ROLLBACK TO SAVEPOINT s");
  EXPECT_EQ(KeptTotal(writer_, mine.kept, mine.params), std::nullopt) << "moves held unfiled";
  writer_.ExecuteBatch("SET CONSTRAINTS ALL IMMEDIATE");
  const std::string written(
      writer_.Execute("SELECT n_tup_ins + n_tup_upd FROM pg_stat_xact_user_tables WHERE relname = 'qmkeptcounts'")
          .Text(0, 0));
  EXPECT_LE(std::stoi(written), 3) << "the first move at once, then each of the two pairs moved";
  writer_.ExecuteBatch("UPDATE qmHelpcalls SET AssignedToId = NULL WHERE Subject = 'New'; COMMIT");
  ExpectExact("the transaction committed");
}

// A write made while a counting trigger was off is not in the counts: they are not given until
// the table is counted anew, which waits for no writer but is done once none holds the table.
TEST_F(KeptCountsTest, CountsThatMayMissAWriteAreCountedAnewOnceNoWriterHoldsTheTable) {
  const Listed& all = Named("Helpcalls 0/0");
  ASSERT_EQ(Kept(all), Counted(all));
  writer_.ExecuteBatch("ALTER TABLE qmHelpcalls DISABLE TRIGGER qmKeptCounts_Insert;"
                       "INSERT INTO qmHelpcalls (Subject) VALUES ('Restored')");
  EXPECT_EQ(Kept(all), std::nullopt);
  writer_.ExecuteBatch("ALTER TABLE qmHelpcalls ENABLE ALWAYS TRIGGER qmKeptCounts_Insert;"
                       "BEGIN; UPDATE qmHelpcalls SET Subject = 'Held' WHERE Subject = 'Open'");
  EXPECT_EQ(Kept(all), std::nullopt);
  writer_.ExecuteBatch("COMMIT");
  ExpectExact("the trigger was back");
  writer_.ExecuteBatch("INSERT INTO qmHelpcalls (Subject) VALUES ('Later')");
  ExpectExact("a later write");
  // Counted inside a caller's transaction, the lock would be held until it ends.
  writer_.ExecuteBatch("ALTER TABLE qmMachines DISABLE TRIGGER qmKeptCounts_Delete, "
                       "ENABLE ALWAYS TRIGGER qmKeptCounts_Delete");
  Db().ExecuteBatch("BEGIN");
  EXPECT_EQ(Kept(Named("Machines")), std::nullopt);
  Db().ExecuteBatch("COMMIT");
  EXPECT_EQ(Kept(Named("Machines")), Counted(Named("Machines")));
}

// The fixture's machine 1 with its disk (device 1, disk row 1), adapter (device 2), processor
// (device 3) and install 1, and a machine 3: an alert of each kind the list shows, one of the kind
// it leaves out and one of a device archived.
class KeptMovesTest : public testing::ServiceDatabaseTest {
 protected:
  KeptMovesTest() : writer_(Db().Settings()) {
    LoadFixture();
    Db().ExecuteBatch(
        "INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (3, 'PC-3');"
        "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description, IsArchived) OVERRIDING SYSTEM VALUE "
        "VALUES (5, 'Disk', 3, 'Old disk', 1);"
        "SELECT setval(pg_get_serial_sequence('qmmachines', 'id'), 3), "
        "setval(pg_get_serial_sequence('qmpnpdevices', 'id'), 5);"
        "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES "
        "(1, 2, 'qmPNPDevices', 'eth0', 1, LOCALTIMESTAMP), (1, 1, 'qmPNPDevicesDisks', 'Disk 0', 2, LOCALTIMESTAMP), "
        "(1, 1, 'qmMachinesSoftwareEx', 'Editor', 4, LOCALTIMESTAMP), (3, 3, 'qmMachines', 'PC-3', 1, LOCALTIMESTAMP), "
        "(3, 3, 'qmMachines', 'Audited', 3, LOCALTIMESTAMP), (3, 5, 'qmPNPDevices', 'Old disk', 2, LOCALTIMESTAMP)");
  }

  std::string Listed() const {
    return "SELECT * FROM ( " + Schema().GetDataset("AlertSummary").sql + " ) Z WHERE " + kCondition;
  }
  std::int64_t Kept() {
    const KeptSelection alerts{"qmAlertSummary", kCondition};
    const std::optional<ListMoves> moves = KeptMoves(alerts);
    return cache_.Count(Db(), data::SplitSelect(Listed()), {}, &*moves);
  }
  std::int64_t Counted() { return std::stoll(Query("SELECT count(*) FROM ( " + Listed() + " ) A")); }

  // A write of qmAlerts whose filed move is taken back: a count that misses it took the moves.
  void WriteUnfiled(const std::string& sql) {
    writer_.ExecuteBatch("BEGIN; " + sql + "; UPDATE qmKeptMoves SET Moved = Moved - 1 WHERE ctid = "
                         "(SELECT ctid FROM qmKeptMoves WHERE ListName = 'qmalertsummary' ORDER BY Epoch DESC LIMIT 1);"
                         "COMMIT");
  }

  static constexpr const char* kCondition = "Z.AlertType <> 3";
  CountCache cache_;
  data::Connection writer_;
};

// A write of a machine, device, disk or installation row by another connection, and whether it
// may list alerts anew (an item gone, archived or restored, a disk on another device, a row
// inserted that an alert names).
struct ItemWrite {
  std::string name;
  std::string write;
  bool lists_anew = false;
};

void PrintTo(const ItemWrite& c, std::ostream* out) { *out << c.name; }

class ItemWriteTest : public KeptMovesTest, public ::testing::WithParamInterface<ItemWrite> {};

// The count takes the moves its alerts' writes filed: one whose move is taken back is not seen
// until a write that may list alerts anew has the list counted again; the others leave the count.
TEST_P(ItemWriteTest, TheCountIsCountedAnewOnlyAfterAWriteThatMayListAlertsAnew) {
  ASSERT_EQ(Kept(), 5);
  ASSERT_EQ(Counted(), 5);
  WriteUnfiled("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
               "VALUES (1, 1, 'qmMachines', 'Memory', LOCALTIMESTAMP)");
  EXPECT_EQ(Kept(), 5);
  writer_.ExecuteBatch(GetParam().write);
  if (GetParam().lists_anew) {
    EXPECT_EQ(Kept(), Counted()) << "counted anew";
  } else {
    EXPECT_EQ(Kept(), Counted() - 1) << "the moves taken, the list not counted";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ItemWriteTest,
    ::testing::Values(ItemWrite{"AnAuditOfTheMachine",
                                "UPDATE qmMachines SET LastAudited = LOCALTIMESTAMP, UserName = 'someone', "
                                "MachineName = 'PC-1b', Description = 'Audited' WHERE Id = 1"},
                      ItemWrite{"DevicesDescribedAndMoved",
                                "UPDATE qmPNPDevices SET Description = Description || '!', MachineId = 3"},
                      ItemWrite{"DiskAndInstallDescribed",
                                "UPDATE qmDisks SET DiskSize = 1; "
                                "UPDATE qmMachinesSoftware SET Description = 'Editor 2'"},
                      ItemWrite{"ArchivedOnceMore", "UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 5"},
                      ItemWrite{"AnArchiveRolledBack",
                                "BEGIN; SAVEPOINT s; UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 2;"
                                "ROLLBACK TO SAVEPOINT s; UPDATE qmMachines SET UserName = 'x'; COMMIT"},
                      ItemWrite{"TheMachineArchived", "UPDATE qmMachines SET IsArchived = 1 WHERE Id = 1", true},
                      ItemWrite{"TheMachineDeleted", "DELETE FROM qmMachines WHERE Id = 3", true},
                      ItemWrite{"ADeviceArchived", "UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 2", true},
                      ItemWrite{"ADeviceRestored", "UPDATE qmPNPDevices SET IsArchived = 0 WHERE Id = 5", true},
                      ItemWrite{"ADeviceDeleted", "DELETE FROM qmPNPDevices WHERE Id = 2", true},
                      ItemWrite{"ADeviceAdded",
                                "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) "
                                "OVERRIDING SYSTEM VALUE VALUES (9, 'Net', 1, 'eth1')"},
                      // As an audit that found them writes them: the alerts after their rows.
                      ItemWrite{"AnInstallAndADeviceAddedWithTheirAlerts",
                                "BEGIN; INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, Description) "
                                "VALUES (1, 2, 'Viewer 2.0');"
                                "INSERT INTO qmPNPDevices (DeviceType, MachineId, Description) VALUES ('Net', 1, 'eth1');"
                                "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, "
                                "AlertTimeInfo) VALUES (1, currval(pg_get_serial_sequence('qmmachinessoftware', 'id')), "
                                "'qmMachinesSoftwareEx', 'Viewer 2.0', 6, LOCALTIMESTAMP), "
                                "(1, currval(pg_get_serial_sequence('qmpnpdevices', 'id')), 'qmPNPDevices', 'eth1', 6, "
                                "LOCALTIMESTAMP); COMMIT"},
                      ItemWrite{"ADeviceAndItsDiskRowInOneStatement",
                                "WITH d AS (INSERT INTO qmPNPDevices (DeviceType, MachineId, Description) "
                                "VALUES ('Disk', 1, 'Disk 1') RETURNING Id) "
                                "INSERT INTO qmDisks (PNPDeviceId, DiskSize) SELECT Id, 1 FROM d"},
                      ItemWrite{"MachinesAndInstallsInBulk",
                                "INSERT INTO qmMachines (MachineName) SELECT 'PC-' || n FROM generate_series(10, 509) n;"
                                "INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, Description) "
                                "SELECT Id, 2, 'Viewer 2.0' FROM qmMachines"},
                      ItemWrite{"AnAlertAheadOfItsDeviceInOneTransaction",
                                "BEGIN; INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, "
                                "AlertTimeInfo) VALUES (1, 9, 'qmPNPDevices', 'eth1', LOCALTIMESTAMP);"
                                "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) "
                                "OVERRIDING SYSTEM VALUE VALUES (9, 'Net', 1, 'eth1'); COMMIT",
                                true},
                      ItemWrite{"AnAlertAndItsInstallInOneStatement",
                                "WITH s AS (INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId, Description) "
                                "OVERRIDING SYSTEM VALUE VALUES (9, 1, 2, 'Viewer 2.0')) "
                                "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                                "VALUES (1, 9, 'qmMachinesSoftwareEx', 'Viewer 2.0', LOCALTIMESTAMP)",
                                true},
                      ItemWrite{"ADiskOnAnotherDevice", "UPDATE qmDisks SET PNPDeviceId = 5 WHERE Id = 1", true},
                      ItemWrite{"TheInstallArchived", "UPDATE qmMachinesSoftware SET IsArchived = 1 WHERE Id = 1",
                                true},
                      ItemWrite{"TheInstallDeleted", "DELETE FROM qmMachinesSoftware WHERE Id = 1", true},
                      ItemWrite{"TheMachinesTruncated", "TRUNCATE qmMachines CASCADE", true},
                      ItemWrite{"UnderTheReplicaRole",
                                "SET session_replication_role = replica;"
                                "UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 2;"
                                "RESET session_replication_role",
                                true},
                      ItemWrite{"WhileItsTriggerWasOff",
                                "ALTER TABLE qmMachinesSoftware DISABLE TRIGGER qmKeptMoves_ListedChange;"
                                "UPDATE qmMachinesSoftware SET IsArchived = 1 WHERE Id = 1;"
                                "ALTER TABLE qmMachinesSoftware ENABLE ALWAYS TRIGGER qmKeptMoves_ListedChange",
                                true}),
    [](const auto& info) { return info.param.name; });

class AlertWriteTest : public KeptMovesTest, public ::testing::WithParamInterface<KeptWrite> {};

TEST_P(AlertWriteTest, TheCountStaysTheListsCount) {
  ASSERT_EQ(Kept(), Counted());
  writer_.ExecuteBatch(GetParam().write);
  EXPECT_EQ(Kept(), Counted());
  writer_.ExecuteBatch("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                       "VALUES (1, 1, 'qmMachines', 'Later', LOCALTIMESTAMP)");
  EXPECT_EQ(Kept(), Counted()) << "a later write";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AlertWriteTest,
    ::testing::Values(
        KeptWrite{"Insert",
                  "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo)"
                  " VALUES (1, 3, 'qmPNPDevicesProcessors', 'CPU0', 1, LOCALTIMESTAMP),"
                  " (3, 5, 'qmPNPDevices', 'Old disk', 1, LOCALTIMESTAMP),"
                  " (1, 1, 'qmMachines', 'Audited', 3, LOCALTIMESTAMP), (NULL, 1, 'qmAppointments', 'Due', 1,"
                  " LOCALTIMESTAMP)"},
        KeptWrite{"UpdateThatMovesNothing", "UPDATE qmAlerts SET Sent = 1 - Sent, RemindMe = LOCALTIMESTAMP"},
        KeptWrite{"UpdateThatMovesRows",
                  "UPDATE qmAlerts SET AlertType = 3 WHERE ItemType = 'qmPNPDevices';"
                  "UPDATE qmAlerts SET ItemId = 2, ItemType = 'qmPNPDevices' "
                  "WHERE ItemType = 'qmPNPDevicesDisks';"
                  "UPDATE qmAlerts SET AlertType = 1 WHERE ItemDescription = 'Audited'"},
        KeptWrite{"Delete", "DELETE FROM qmAlerts WHERE ItemType IN ('qmMachines', 'qmMachinesSoftwareEx')"},
        KeptWrite{"ArchiveTheMachine", "UPDATE qmMachines SET IsArchived = 1 WHERE Id = 1"},
        KeptWrite{"AnAuditAndItsAlerts",
                  "BEGIN; UPDATE qmMachines SET LastAudited = LOCALTIMESTAMP WHERE Id = 1;"
                  "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, "
                  "AlertTimeInfo) VALUES (1, 2, 'qmPNPDevices', 'eth0', LOCALTIMESTAMP);"
                  "DELETE FROM qmAlerts WHERE ItemType = 'qmMachinesSoftwareEx'; COMMIT"},
        KeptWrite{"ArchiveADeviceAndWriteAlerts",
                  "BEGIN; UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 2;"
                  "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, "
                  "AlertTimeInfo) VALUES (1, 2, 'qmPNPDevices', 'eth0', LOCALTIMESTAMP);"
                  "COMMIT"},
        KeptWrite{"DeleteTheMachine", "DELETE FROM qmMachines WHERE Id = 3"},
        KeptWrite{"RolledBack", "BEGIN; DELETE FROM qmAlerts; ROLLBACK"},
        KeptWrite{"AfterARolledBackSavepoint",
                  "BEGIN; DELETE FROM qmAlerts WHERE ItemType = 'qmMachines'; SAVEPOINT s; DELETE FROM qmAlerts;"
                  " ROLLBACK TO SAVEPOINT s; UPDATE qmAlerts SET AlertType = 3 WHERE ItemType = 'qmPNPDevicesDisks';"
                  " COMMIT"},
        KeptWrite{"TruncateBetweenInserts",
                  "BEGIN; INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo)"
                  " VALUES (1, 1, 'qmMachines', 'Before', LOCALTIMESTAMP); TRUNCATE qmAlerts;"
                  " INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo)"
                  " VALUES (1, 1, 'qmMachines', 'After', LOCALTIMESTAMP); COMMIT"},
        KeptWrite{"UnderTheReplicaRole",
                  "SET session_replication_role = replica; DELETE FROM qmAlerts WHERE Id = 1;"
                  "RESET session_replication_role"},
        KeptWrite{"WhileARowTriggerWasOff",
                  "ALTER TABLE qmAlerts DISABLE TRIGGER zz_qmKeptMoves_Delete;"
                  "DELETE FROM qmAlerts WHERE Id = 1;"
                  "ALTER TABLE qmAlerts ENABLE ALWAYS TRIGGER zz_qmKeptMoves_Delete"}),
    [](const auto& info) { return info.param.name; });

// An alert written before the row it names, and a later insert of that row.
struct AheadOfItsRow {
  std::string name;
  std::string alert;  // written first, by a transaction of its own
  std::string row;
};

void PrintTo(const AheadOfItsRow& c, std::ostream* out) { *out << c.name; }

class AheadOfItsRowTest : public KeptMovesTest, public ::testing::WithParamInterface<AheadOfItsRow> {};

// An alert that names a row not there is not listed; the insert of that row lists it, and the
// count follows, though the alert was counted before.
TEST_P(AheadOfItsRowTest, TheInsertOfTheRowAnAlertNamesListsItInTheCount) {
  writer_.ExecuteBatch(GetParam().alert);
  const std::int64_t before = Counted();
  ASSERT_EQ(Kept(), before);
  writer_.ExecuteBatch(GetParam().row);
  ASSERT_EQ(Counted(), before + 1) << "the row lists the alert";
  EXPECT_EQ(Kept(), Counted());
}

// The insert's transaction did not see the alert, written meanwhile, and looked in the epoch before
// that alert's write: a count taken in between is counted anew once the insert commits.
TEST_P(AheadOfItsRowTest, AnInsertThatLookedBeforeTheAlertWasWrittenIsNotTaken) {
  ASSERT_EQ(Kept(), Counted());
  writer_.ExecuteBatch("BEGIN; " + GetParam().row);
  data::Connection other(Db().Settings());
  other.ExecuteBatch(GetParam().alert);
  const std::int64_t before = Counted();
  ASSERT_EQ(Kept(), before);
  writer_.ExecuteBatch("COMMIT");
  ASSERT_EQ(Counted(), before + 1);
  EXPECT_EQ(Kept(), Counted());
}

// Without foreign keys to check, under the replica role, an alert may name a machine not there and
// an adapter row a device not there.
INSTANTIATE_TEST_SUITE_P(
    Inserts, AheadOfItsRowTest,
    ::testing::Values(
        AheadOfItsRow{"AnInstall",
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'qmMachinesSoftwareEx', 'Viewer 2.0', LOCALTIMESTAMP)",
                      "INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId, Description) OVERRIDING SYSTEM VALUE "
                      "VALUES (901, 1, 2, 'Viewer 2.0')"},
        AheadOfItsRow{"AnInstallAnAlertIsChangedToName",
                      "UPDATE qmAlerts SET ItemId = 901, ItemType = 'qmMachinesSoftwareEx' WHERE ItemType = 'qmMachines' "
                      "AND AlertType = 1",
                      "INSERT INTO qmMachinesSoftware (Id, MachineId, SoftwareId, Description) OVERRIDING SYSTEM VALUE "
                      "VALUES (901, 3, 2, 'Viewer 2.0')"},
        AheadOfItsRow{"ADevice",
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'QMPNPDEVICES', 'eth1', LOCALTIMESTAMP)",
                      "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) OVERRIDING SYSTEM VALUE "
                      "VALUES (901, 'Net', 1, 'eth1')"},
        AheadOfItsRow{"ADiskRowAfterItsDevice",
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'qmPNPDevicesDisks', 'Disk 1', LOCALTIMESTAMP)",
                      "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) OVERRIDING SYSTEM VALUE "
                      "VALUES (902, 'Disk', 1, 'Disk 1');"
                      "INSERT INTO qmDisks (Id, PNPDeviceId, DiskSize) OVERRIDING SYSTEM VALUE VALUES (901, 902, 1)"},
        AheadOfItsRow{"ADiskRowWithItsDeviceInOneStatement",
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'qmPNPDevicesDisks', 'Disk 1', LOCALTIMESTAMP)",
                      "WITH d AS (INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) "
                      "OVERRIDING SYSTEM VALUE VALUES (902, 'Disk', 1, 'Disk 1')) "
                      "INSERT INTO qmDisks (Id, PNPDeviceId, DiskSize) OVERRIDING SYSTEM VALUE VALUES (901, 902, 1)"},
        AheadOfItsRow{"AnInstallCopied",
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'qmMachinesSoftwareEx', 'Viewer 2.0', LOCALTIMESTAMP)",
                      "COPY qmMachinesSoftware (Id, MachineId, SoftwareId, Description) "
                      "FROM PROGRAM 'printf ''901\\t1\\t2\\tViewer 2.0\\n'''"},
        AheadOfItsRow{"AMachineUnderTheReplicaRole",
                      "SET session_replication_role = replica;"
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (901, 901, 'qmMachines', 'PC-901', LOCALTIMESTAMP); RESET session_replication_role",
                      "INSERT INTO qmMachines (Id, MachineName) OVERRIDING SYSTEM VALUE VALUES (901, 'PC-901')"},
        AheadOfItsRow{"TheDeviceOfAnAdapterRowUnderTheReplicaRole",
                      "SET session_replication_role = replica;"
                      "INSERT INTO qmNetworkAdapters (Id, PNPDeviceId) OVERRIDING SYSTEM VALUE VALUES (901, 902);"
                      "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                      "VALUES (1, 901, 'qmPNPDevicesNetworkAdapters', 'eth1', LOCALTIMESTAMP);"
                      "RESET session_replication_role",
                      "INSERT INTO qmPNPDevices (Id, DeviceType, MachineId, Description) OVERRIDING SYSTEM VALUE "
                      "VALUES (902, 'Net', 1, 'eth1')"}),
    [](const auto& info) { return info.param.name; });

// Moves judged against a device that another writer archived meanwhile are filed under the epoch
// before that write: the count does not take them, but counts the list anew.
TEST_F(KeptMovesTest, MovesJudgedAgainstRowsChangedMeanwhileAreNotTaken) {
  ASSERT_EQ(Kept(), Counted());
  writer_.ExecuteBatch("BEGIN; INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                       "VALUES (1, 2, 'qmPNPDevices', 'eth0 again', LOCALTIMESTAMP), "
                       "(1, 1, 'qmMachines', 'Memory', LOCALTIMESTAMP)");
  data::Connection other(Db().Settings());
  other.ExecuteBatch("UPDATE qmPNPDevices SET IsArchived = 1 WHERE Id = 2");
  ASSERT_EQ(Kept(), Counted());
  writer_.ExecuteBatch("COMMIT");
  EXPECT_EQ(Kept(), Counted());
  // Only the moves of the present epoch are kept.
  writer_.ExecuteBatch("DELETE FROM qmAlerts WHERE ItemType = 'qmMachinesSoftwareEx'");
  EXPECT_EQ(Query("SELECT count(DISTINCT Epoch) FROM qmKeptMoves"), "1");
  EXPECT_EQ(Kept(), Counted());
}

// A statement files what its rows moved in one write of the slot, however many rows it deleted or
// changed: a write per row stacks row versions that each later one walks.
TEST_F(KeptMovesTest, AStatementFilesWhatItsRowsMovedInOneWrite) {
  ASSERT_EQ(Kept(), Counted());
  writer_.ExecuteBatch("BEGIN; UPDATE qmAlerts SET AlertType = 3 WHERE ItemType <> 'qmMachines'");
  EXPECT_EQ(writer_.Execute("SELECT n_tup_ins + n_tup_upd FROM pg_stat_xact_user_tables WHERE relname = 'qmkeptmoves'")
                .Text(0, 0),
            "1");
  writer_.ExecuteBatch("DELETE FROM qmAlerts; COMMIT");
  EXPECT_EQ(Kept(), Counted());
}

// The alerts' writers, and the inserters of the rows alerts name, file their moves and marks in
// slots that no other open transaction holds.
TEST_F(KeptMovesTest, AlertWritersNeverWaitOnEachOther) {
  ASSERT_EQ(Kept(), Counted());
  data::Connection second(Db().Settings());
  for (data::Connection* db : {&writer_, &second}) db->ExecuteBatch("SET lock_timeout = '2s'");
  const std::string insert = "INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, Description) "
                             "VALUES (1, 2, 'Viewer 2.0');"
                             "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertTimeInfo) "
                             "VALUES (1, 1, 'qmMachines', 'New', LOCALTIMESTAMP)";
  writer_.ExecuteBatch("BEGIN; " + insert);
  second.ExecuteBatch("BEGIN; " + insert + "; DELETE FROM qmAlerts WHERE ItemType = 'qmPNPDevices'");
  writer_.ExecuteBatch("DELETE FROM qmAlerts WHERE ItemType = 'qmMachinesSoftwareEx'; COMMIT");
  EXPECT_EQ(Kept(), Counted());
  second.ExecuteBatch("COMMIT");
  EXPECT_EQ(Kept(), Counted());
}

// An update that changes none of the columns the alerts' moves watch is not looked at: the list's
// view may join and filter an alert on those alone.
TEST_F(KeptMovesTest, TheListDependsOnlyOnTheColumnsItsMovesWatch) {
  const std::string trigger = "(SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE tgname = 'zz_qmkeptmoves_change')";
  const std::string view = "pg_get_viewdef('qmalertsummary'::regclass)";
  // Each branch of the view after its select list, where the alert is joined and filtered.
  const std::string conditions =
      "(SELECT string_agg(substr(b, position(' FROM ' IN b)), ' ') FROM regexp_split_to_table(" + view +
      ", 'UNION ALL') b)";
  const std::string alias = Query("SELECT (regexp_match(" + view + ", '\\mqmalerts (\\w+)'))[1]");
  const auto columns = [&](const std::string& text, const std::string& prefix) {
    return "(SELECT array_agg(DISTINCT c[1]) FROM regexp_matches(" + text + ", '\\m" + prefix +
           "\\.(\\w+)', 'g') c)";
  };
  EXPECT_EQ(Query("SELECT array_to_string(" + columns(trigger, "old") + ", ',')"),
            "alerttype,itemid,itemtype,machineid");
  EXPECT_EQ(Query("SELECT cardinality(" + columns(conditions, alias) + ") > 0 AND " + columns(conditions, alias) +
                  " <@ " + columns(trigger, "old")),
            "t");
}

// Of the other tables the view reads, only the columns their triggers watch decide whether an
// alert is listed: each other column it reads is one it shows.
TEST_F(KeptMovesTest, TheListShowsTheItemColumnsItsTriggersDoNotWatch) {
  EXPECT_EQ(Query("SELECT string_agg(relname || ':' || shown, ' ' ORDER BY relname) FROM ("
                  "SELECT c.relname, string_agg(a.attname, ',' ORDER BY a.attname) AS shown FROM pg_rewrite r "
                  "JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid "
                  "AND d.refclassid = 'pg_class'::regclass AND d.refobjsubid > 0 "
                  "JOIN pg_class c ON c.oid = d.refobjid "
                  "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = d.refobjsubid "
                  "WHERE r.ev_class = 'qmalertsummary'::regclass AND c.relname <> 'qmalerts' "
                  "AND a.attname NOT IN (SELECT w[1] FROM pg_trigger t, "
                  "regexp_matches(pg_get_triggerdef(t.oid), 'old\\.(\\w+)', 'g') w "
                  "WHERE t.tgrelid = c.oid AND t.tgname = 'qmkeptmoves_listedchange') GROUP BY c.relname) x"),
            "qmmachines:machinename qmmachinessoftware:wmiid qmpnpdevices:wmiid");
}

}  // namespace
}  // namespace vex::service
