// The libpq layer: bound values of every type, alone and as array parameters, the transaction
// guard and the retry of a unit of work after a deadlock or serialization failure.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "all_types.h"
#include "value_printer.h"
#include "query_ids.h"
#include "test_database.h"
#include "vex/data/array_parameter.h"
#include "vex/data/errors.h"
#include "vex/data/result_reader.h"
#include "vex/data/transaction.h"

namespace vex::data {
namespace {

using testing::AllTypesDataset;
using testing::QueryIds;
using testing::TestDatabase;

TEST(Connection, BoundValuesOfEveryTypeComeBackAsTheyWent) {
  TestDatabase database;
  Dataset expected = AllTypesDataset();
  expected.rows[2][0] = Value(3);  // the key of the all-null row
  for (const Row& row : expected.rows) {
    // Each row binds its nine values by position; the nulls of the all-null row must come back as
    // nulls.
    database.Db().Execute("INSERT INTO AllTypes VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)", row);
  }
  // Descending Count64 with NULLS LAST puts the all-null row third, where expected has it.
  const QueryResult result = database.Db().Execute("SELECT * FROM AllTypes ORDER BY Count64 DESC NULLS LAST");
  EXPECT_EQ(ReadRows(result, expected.fields), expected.rows);
}

TEST(Connection, ArrayParametersCarryRowsOfEveryTypeButBlobs) {
  TestDatabase database;
  Dataset expected = AllTypesDataset();
  expected.rows[2][0] = Value(3);  // the key of the all-null row
  // Quotes, a backslash, braces and commas must survive the array encoding unchanged.
  expected.rows[0][6] = Value("\"quoted\", back\\slash, {braces}");
  expected.rows[1][7] = Value("NULL");  // a text, not a null
  std::vector<Value> columns;
  // Stopping at column + 1 leaves out the last field, which is never sent; row.back() is therefore
  // expected to come back null in every row.
  for (std::size_t column = 0; column + 1 < expected.fields.size(); ++column) {
    std::vector<Value> values;
    for (const Row& row : expected.rows) values.push_back(row[column]);
    columns.push_back(ArrayParameter(values));
  }
  database.Db().Execute(
      "INSERT INTO AllTypes (Id, Count64, Ratio, Price, IsActive, Stamp, Name, Notes) SELECT * FROM unnest($1::int[],"
      " $2::bigint[], $3::float8[], $4::numeric[], $5::smallint[], $6::timestamp[], $7::text[], $8::text[])",
      columns);
  for (Row& row : expected.rows) row.back() = Value();
  const QueryResult result = database.Db().Execute("SELECT * FROM AllTypes ORDER BY Count64 DESC NULLS LAST");
  EXPECT_EQ(ReadRows(result, expected.fields), expected.rows);
  EXPECT_THROW(ArrayParameter({Value(Blob{1})}), DataError);
  // A NUL inside text is refused as well, rather than cutting the element short.
  EXPECT_THROW(ArrayParameter({Value(std::string("a\0b", 3))}), DataError);
}

TEST(Connection, ServerErrorsCarryTheirSqlState) {
  TestDatabase database;
  try {
    database.Db().Execute("SELECT * FROM NoSuchTable");
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    // 42P01 is the undefined-table state; what() holds the server's message alone.
    EXPECT_EQ(e.SqlState(), "42P01");
    EXPECT_STREQ(e.what(), "relation \"nosuchtable\" does not exist");
  }
}

TEST(Connection, RefusesNulInsteadOfCuttingText) {
  TestDatabase database;
  EXPECT_THROW(database.Db().Execute("SELECT $1", {Value(std::string("a\0b", 3))}), DataError);
  // This 26-byte statement has a NUL after SELECT 1, and it is refused rather than sent cut short.
  EXPECT_THROW(database.Db().Execute(std::string("SELECT 1\0; DROP TABLE Items", 26)), DataError);
}

TEST(Connection, ParametersAreNeverStatementText) {
  TestDatabase database;
  database.Db().Execute("INSERT INTO Items (Id, Name) VALUES (1, $1)", {Value("x'); DROP TABLE Items; --")});
  // The value was stored as it was given: the count matches it with its quote doubled, and Items
  // still exists to be counted.
  EXPECT_EQ(QueryIds(database.Db(), "SELECT count(*) FROM Items WHERE Name = 'x''); DROP TABLE Items; --'"),
            std::vector<int>{1});
}

TEST(Connection, TheSessionRunsInTheServerProcesssTimeZone) {
  TestDatabase database;
  const char* previous = std::getenv("TZ");
  const std::string saved = previous != nullptr ? previous : "";
  // TZ is set only while the Connection opens and is restored right after, so the session keeps
  // the zone the process held at connect time.
  setenv("TZ", "America/Sao_Paulo", 1);
  Connection db(database.Settings());
  previous != nullptr ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  EXPECT_EQ(db.Execute("SHOW TimeZone").Text(0, 0), "America/Sao_Paulo");
}

TEST(Connection, RefusedLoginIsADatabaseError) {
  ConnectionSettings settings = testing::ServerSettings("no_such_database_here");
  // The braces make this the construction of a temporary, so the refused login throws from the
  // constructor.
  EXPECT_THROW(Connection{settings}, DatabaseError);
}

TEST(Transaction, RollsBackUnlessCommitted) {
  TestDatabase database;
  Connection& db = database.Db();
  {
    // Leaving this scope without Commit rolls back, so only row 2 remains.
    Transaction transaction(db);
    db.Execute("INSERT INTO Items (Id) VALUES (1)");
  }
  {
    Transaction transaction(db);
    db.Execute("INSERT INTO Items (Id) VALUES (2)");
    transaction.Commit();
  }
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(QueryIds(db, "SELECT Id FROM Items"), std::vector<int>{2});
}

TEST(Transaction, CommitAfterAFailedStatementIsAnErrorNotASilentRollback) {
  TestDatabase database;
  Connection& db = database.Db();
  {
    Transaction transaction(db);
    db.Execute("INSERT INTO Items (Id) VALUES (1)");
    EXPECT_THROW(db.Execute("INSERT INTO Items (Id) VALUES (1)"), DatabaseError);
    // After a failed statement, Commit throws instead of ending the transaction quietly. A second
    // guard on the same connection also throws, and on leaving the scope the guard rolls back row
    // 1.
    EXPECT_THROW(transaction.Commit(), DataError);
    EXPECT_THROW(Transaction{db}, DataError);  // one transaction at a time
  }
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(QueryIds(db, "SELECT count(*) FROM Items"), std::vector<int>{0});
}

TEST(Transaction, SavepointFormUndoesOnlyItsOwnWorkInsideTheCallersTransaction) {
  TestDatabase database;
  Connection& db = database.Db();
  // The caller's own transaction, begun outside any guard.
  db.Execute("BEGIN");
  db.Execute("INSERT INTO Items (Id) VALUES (1)");
  {
    // Leaving without Commit rolls back to the savepoint, undoing row 2 alone.
    Transaction unit(db, Nesting::kSavepoint);
    db.Execute("INSERT INTO Items (Id) VALUES (2)");
  }
  {
    Transaction unit(db, Nesting::kSavepoint);
    db.Execute("INSERT INTO Items (Id) VALUES (3)");
    // The error aborts the transaction; rolling back to the savepoint on leaving clears the failed
    // state, as InFailedTransaction then shows.
    EXPECT_THROW(db.Execute("SELECT 1 / 0"), DatabaseError);
  }
  EXPECT_TRUE(db.InTransaction());
  EXPECT_FALSE(db.InFailedTransaction());
  {
    Transaction unit(db, Nesting::kSavepoint);
    db.Execute("INSERT INTO Items (Id) VALUES (4)");
    unit.Commit();
  }
  EXPECT_TRUE(db.InTransaction());  // the caller's transaction is the caller's to end
  db.Execute("COMMIT");
  EXPECT_EQ(QueryIds(db, "SELECT Id FROM Items ORDER BY Id"), (std::vector<int>{1, 4}));
}

TEST(Transaction, SavepointFormWithoutACallersTransactionIsATransaction) {
  TestDatabase database;
  Connection& db = database.Db();
  {
    // With no transaction open, the savepoint form acts as a plain transaction: row 1 is rolled
    // back, and the commit of row 2 ends the transaction.
    Transaction unit(db, Nesting::kSavepoint);
    db.Execute("INSERT INTO Items (Id) VALUES (1)");
  }
  {
    Transaction unit(db, Nesting::kSavepoint);
    db.Execute("INSERT INTO Items (Id) VALUES (2)");
    unit.Commit();
  }
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(QueryIds(db, "SELECT Id FROM Items"), std::vector<int>{2});
}

// Inserts a row, then fails with the SQLSTATE while `failures` remain.
int FailingUnit(Connection& db, int& attempts, int failures, const char* state) {
  ++attempts;
  // The attempt number is the inserted id, so the surviving row shows which attempt committed.
  db.Execute("INSERT INTO Items (Id) VALUES ($1)", {attempts});
  if (attempts <= failures) {
    db.ExecuteBatch(std::string("DO $$ BEGIN RAISE EXCEPTION 'conflict' USING ERRCODE = '") + state + "'; END $$");
  }
  return attempts;
}

TEST(RunInTransaction, RetriesSerializationFailuresAndKeepsOnlyTheLastAttempt) {
  TestDatabase database;
  int attempts = 0;
  // Two 40001 failures, then success on attempt 3; the rows of attempts 1 and 2 were rolled back
  // with them.
  EXPECT_EQ(RunInTransaction(database.Db(), [&](Connection& db) { return FailingUnit(db, attempts, 2, "40001"); }), 3);
  EXPECT_EQ(QueryIds(database.Db(), "SELECT Id FROM Items"), std::vector<int>{3});
}

TEST(RunInTransaction, GivesUpAfterTheBound) {
  TestDatabase database;
  int attempts = 0;
  EXPECT_THROW(RunInTransaction(database.Db(), [&](Connection& db) { return FailingUnit(db, attempts, 99, "40P01"); }),
               DatabaseError);
  // A deadlock state on every attempt: the retries stop at kDefaultRetryAttempts, the error is
  // rethrown and nothing is kept.
  EXPECT_EQ(attempts, kDefaultRetryAttempts);
  EXPECT_EQ(QueryIds(database.Db(), "SELECT count(*) FROM Items"), std::vector<int>{0});
}

TEST(RunInTransaction, DoesNotRetryOtherErrors) {
  TestDatabase database;
  int attempts = 0;
  EXPECT_THROW(RunInTransaction(database.Db(), [&](Connection& db) { return FailingUnit(db, attempts, 99, "23505"); }),
               DatabaseError);
  // 23505 is not retried, so there is one attempt.
  EXPECT_EQ(attempts, 1);
}

TEST(RunInTransaction, ARealDeadlockIsRetriedAndBothUnitsFinish) {
  TestDatabase database;
  database.Run("INSERT INTO Items (Id, Category) VALUES (1, 0), (2, 0)");
  // Each thread holds its first row before updating the other's, which forces a real deadlock.
  // waited keeps a retried attempt from arriving again at the latch, whose count has already
  // reached zero.
  std::latch both_hold_a_row(2);
  auto unit = [&](int first, int second) {
    Connection db(database.Settings());
    // The short timeout makes the server find the deadlock quickly and abort one side, which
    // RunInTransaction then retries.
    db.Execute("SET deadlock_timeout = '50ms'");
    bool waited = false;
    RunInTransaction(db, [&](Connection& c) {
      c.Execute("UPDATE Items SET Category = Category + 1 WHERE Id = $1", {first});
      if (!waited) {
        waited = true;
        both_hold_a_row.arrive_and_wait();
      }
      c.Execute("UPDATE Items SET Category = Category + 1 WHERE Id = $1", {second});
    });
  };
  std::thread one(unit, 1, 2);
  std::thread two(unit, 2, 1);
  one.join();
  two.join();
  // Both units raised both rows, so each row ends at 2.
  EXPECT_EQ(QueryIds(database.Db(), "SELECT Category FROM Items ORDER BY Id"), (std::vector<int>{2, 2}));
}

}  // namespace
}  // namespace vex::data
