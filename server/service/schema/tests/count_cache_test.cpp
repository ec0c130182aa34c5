// The lists' kept counts on the catalog: a count is given again while no write reached the
// tables it reads, and never once another connection committed one; statements whose result may
// change without a write are counted every time. A write whose bump of the generation is taken
// back changes the rows without the generation: a count that misses it was given from the cache.
#include "server/service/core/count_cache.h"

#include <gtest/gtest.h>

#include "server/service/core/statement_reads.h"
#include "server/service/schema/tests/service_database.h"
#include "vex/data/paged_select.h"

namespace vex::service {
namespace {

class CountCacheTest : public testing::ServiceDatabaseTest {
 protected:
  CountCacheTest() : other_(Db().Settings()) {
    Db().ExecuteBatch(
        "INSERT INTO qmHelpcalls (Id, Subject, Status) OVERRIDING SYSTEM VALUE"
        " VALUES (1, 'Printer', 0), (2, 'Screen', 0), (3, 'Mouse', 1)");
  }

  std::int64_t Count(const std::string& condition = "1 = 1", const data::NamedValues& params = {}) {
    const std::string statement =
        "SELECT * FROM ( " + Schema().GetDataset("Helpcalls").sql + " ) Z WHERE " + condition;
    return cache_.Count(Db(), data::SplitSelect(statement), params);
  }

  // A write of qmHelpcalls the generations do not see: its bump is taken back.
  void WriteUnseen(const std::string& sql) {
    other_.ExecuteBatch("BEGIN; " + sql +
                        "; UPDATE qmTableGenerations SET Generation = Generation - 1 WHERE (TableName, Slot) = "
                        "(SELECT TableName, Slot FROM qmTableGenerations WHERE TableName = 'qmhelpcalls' LIMIT 1); COMMIT");
  }

  CountCache cache_;
  data::Connection other_;
};

TEST_F(CountCacheTest, GivesTheKeptCountWhileNothingIsWritten) {
  ASSERT_EQ(Count(), 3);
  WriteUnseen("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Unseen', 0)");
  EXPECT_EQ(Count(), 3);
  other_.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Seen', 0)");
  EXPECT_EQ(Count(), 5);
}

struct WriteCase {
  std::string name;
  std::string write;
  std::int64_t open_calls;  // of the 2 open ones before
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class CommittedWriteTest : public CountCacheTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(CommittedWriteTest, ChangesTheNextCount) {
  const data::NamedValues open{{"Status", 0}};
  ASSERT_EQ(Count("Z.Status = :Status", open), 2);
  other_.ExecuteBatch(GetParam().write);
  EXPECT_EQ(Count("Z.Status = :Status", open), GetParam().open_calls);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, CommittedWriteTest,
    ::testing::Values(WriteCase{"Insert", "INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Keyboard', 0)", 3},
                      WriteCase{"Update", "UPDATE qmHelpcalls SET Status = 1 WHERE Id = 1", 1},
                      WriteCase{"Delete", "DELETE FROM qmHelpcalls WHERE Id = 2", 1},
                      WriteCase{"Truncate", "TRUNCATE qmHelpcalls CASCADE", 0},
                      // The table is bumped once per transaction; a rolled-back savepoint takes
                      // back its bump and the mark that it was made.
                      WriteCase{"TwoStatementsInOneTransaction",
                                "BEGIN; UPDATE qmHelpcalls SET Subject = 'Printer jam' WHERE Id = 1;"
                                " DELETE FROM qmHelpcalls WHERE Id = 2; COMMIT",
                                1},
                      WriteCase{"AfterARolledBackSavepoint",
                                "BEGIN; SAVEPOINT s; DELETE FROM qmHelpcalls WHERE Id = 1; ROLLBACK TO SAVEPOINT s;"
                                " DELETE FROM qmHelpcalls WHERE Id = 2; COMMIT",
                                1}),
    [](const auto& info) { return info.param.name; });

TEST_F(CountCacheTest, AnUncommittedWriteIsSeenOnlyOnceCommitted) {
  ASSERT_EQ(Count(), 3);
  other_.ExecuteBatch("BEGIN; INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Pending', 0)");
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Count("Z.Status = 0"), 2);  // counted afresh while the write is open
  other_.ExecuteBatch("COMMIT");
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Count("Z.Status = 0"), 3);
}

// A writer whose slot another open transaction holds takes another slot instead of waiting, so
// writers of the same tables in opposite orders never deadlock.
TEST_F(CountCacheTest, WritersOfOneTableNeverWaitOnEachOthersSlot) {
  ASSERT_EQ(Count(), 3);
  other_.ExecuteBatch("BEGIN; INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Open', 0)");
  data::Connection third(Db().Settings());
  third.ExecuteBatch("SET lock_timeout = '2s'; INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Beside', 0)");
  EXPECT_EQ(Count(), 4);
  other_.ExecuteBatch("COMMIT");
  EXPECT_EQ(Count(), 5);
}

// Counted inside a transaction, the count would hold its own bump of the generation; after the
// rollback another connection's write brings the committed generation to that same number.
TEST_F(CountCacheTest, ACountInsideATransactionIsNotKept) {
  Db().ExecuteBatch("BEGIN; INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Undone', 0)");
  ASSERT_EQ(Count(), 4);
  Db().ExecuteBatch("ROLLBACK");
  other_.ExecuteBatch("DELETE FROM qmHelpcalls WHERE Id = 3");
  EXPECT_EQ(Count(), 2);
}

TEST_F(CountCacheTest, KeepsACountPerParameterValue) {
  ASSERT_EQ(Count("Z.Status = :Status", {{"Status", 0}}), 2);
  ASSERT_EQ(Count("Z.Status = :Status", {{"Status", 1}}), 1);
  WriteUnseen("UPDATE qmHelpcalls SET Status = 1");
  EXPECT_EQ(Count("Z.Status = :Status", {{"Status", 0}}), 2);
  EXPECT_EQ(Count("Z.Status = :Status", {{"Status", 1}}), 1);
}

TEST_F(CountCacheTest, CountsATimeDependentStatementEveryTime) {
  for (const std::string condition :
       {"Z.DateOpened <= now()", "Z.DateOpened < CURRENT_DATE + 1", "Z.DateOpened < 'tomorrow'", "random() < 2"}) {
    ASSERT_EQ(Count(condition), 3) << condition;
  }
  WriteUnseen("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Unseen', 0)");
  for (const std::string condition :
       {"Z.DateOpened <= now()", "Z.DateOpened < CURRENT_DATE + 1", "Z.DateOpened < 'tomorrow'", "random() < 2"}) {
    EXPECT_EQ(Count(condition), 4) << condition;
  }
  ASSERT_EQ(Count("Z.DateOpened < :Until", {{"Until", "tomorrow"}}), 4);
  WriteUnseen("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('Unseen', 0)");
  EXPECT_EQ(Count("Z.DateOpened < :Until", {{"Until", "tomorrow"}}), 5);
}

struct ReadsCase {
  std::string name;
  std::string sql;
  std::optional<std::vector<std::string>> tables;
};

void PrintTo(const ReadsCase& c, std::ostream* out) { *out << c.name; }

class StatementReadsTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<ReadsCase> {};

TEST_P(StatementReadsTest, NamesTheTablesOrRefuses) {
  const data::ParsedSql sql = data::ParseNamedParameters(GetParam().sql);
  // Bound as text, as strings are: the statement gives each its type.
  std::vector<data::Value> values(sql.params.size(), data::Value("1"));
  EXPECT_EQ(GenerationTables(Db(), sql, values), GetParam().tables);
  EXPECT_FALSE(Db().InTransaction());
}

using Tables = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Statements, StatementReadsTest,
    ::testing::Values(
        ReadsCase{"Table", "SELECT count(*) FROM qmHelpcalls WHERE Status = :Status", Tables{"qmhelpcalls"}},
        // A value that folds the condition away still leaves the table read: the plan is generic.
        ReadsCase{"ParameterCondition", "SELECT count(*) FROM qmHelpcalls WHERE :Flag = 2", Tables{"qmhelpcalls"}},
        ReadsCase{"ViewAndSubquery",
                  "SELECT count(*) FROM qmCustomers c WHERE c.Id IN (SELECT AssignedToId FROM qmHelpcalls)",
                  Tables{"qmcontacts", "qmhelpcalls", "qmorganizations"}},
        ReadsCase{"BuiltInFunctions", "SELECT count(*) FROM qmHelpcalls WHERE lower(Subject) LIKE 'a%'"
                                      " AND to_char(DateOpened, 'YYYY') > '2000'",
                  Tables{"qmhelpcalls"}},
        ReadsCase{"TableWithoutGeneration", "SELECT count(*) FROM qmSchemaVersion", std::nullopt},
        ReadsCase{"CatalogFunction", "SELECT count(*) FROM qmMessages WHERE ExtractEmailAddress(Sender) = 'a'",
                  std::nullopt},
        ReadsCase{"Now", "SELECT count(*) FROM qmHelpcalls WHERE DateOpened < now()", std::nullopt},
        ReadsCase{"LocalTimestamp", "SELECT count(*) FROM qmHelpcalls WHERE DateOpened < LOCALTIMESTAMP", std::nullopt},
        ReadsCase{"ClockTimestamp", "SELECT count(*) FROM qmHelpcalls WHERE DateOpened < clock_timestamp()",
                  std::nullopt},
        ReadsCase{"TodayLiteral", "SELECT count(*) FROM qmHelpcalls WHERE DateOpened < 'Today'::date", std::nullopt},
        ReadsCase{"Random", "SELECT count(*) FROM qmHelpcalls WHERE random() < 0.5", std::nullopt},
        ReadsCase{"CurrentUser", "SELECT count(*) FROM qmHelpcalls WHERE Subject = CURRENT_USER", std::nullopt},
        ReadsCase{"Unplannable", "SELECT count(*) FROM qmHelpcalls WHERE :Unknown IS NULL", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The lists read pages of these datasets; a check that refused them would cost every call its
// count. (The project summary joins the tasks started by LOCALTIMESTAMP, and the folder tree reads
// the messages' kept counts, a few rows: they are counted each time.)
TEST_F(StatementReadsTest, TheListsKeepTheirCounts) {
  for (const char* dataset :
       {"Helpcalls", "MachineSummary", "MachinesSoftware", "OrganizationList", "FolderMessages", "AddressList",
        "TaskSummary", "Appointments", "Users", "TeamUsers", "Categories", "ReportList", "ReportFolders"}) {
    const data::ParsedSql sql = data::ParseNamedParameters("SELECT COUNT(*) FROM ( SELECT * FROM ( " +
                                                           Schema().GetDataset(dataset).sql + " ) Z WHERE 1 = 1 ) A");
    EXPECT_TRUE(GenerationTables(Db(), sql, std::vector<data::Value>(sql.params.size(), data::Value("1"))))
        << dataset;
  }
}

TEST(ReadPlanTest, FindsRelationsCallsAndSessionValues) {
  const PlanReads reads = ReadPlan(R"json([{"Plan": {"Relation Name": "qmhelpcalls", "Schema": "public",
      "Output": ["(\"Odd\"(x))::character varying(10)", "'now() \"x'' y'", "upper(a)"],
      "Filter": "(d < LOCALTIMESTAMP)"}}])json");
  EXPECT_TRUE(reads.readable);
  EXPECT_EQ(reads.relations, (std::vector<std::pair<std::string, std::string>>{{"public", "qmhelpcalls"}}));
  EXPECT_EQ(reads.functions, (std::vector<std::string>{"Odd", "varying", "upper"}));
  EXPECT_TRUE(reads.session_values);
  EXPECT_FALSE(ReadPlan(R"({"Relation Name": "a", "Relation Name": "b", "Schema": "public"})").readable);
  EXPECT_FALSE(ReadPlan(R"json({"Filter": "(a = 'open)"})json").readable);
}

}  // namespace
}  // namespace vex::service
