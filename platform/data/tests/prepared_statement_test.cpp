// Statements prepared once per session: which texts are prepared, the bound on how many, the
// schema changing under a prepared statement, and errors inside a transaction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "test_database.h"
#include "vex/data/connection_pool.h"
#include "vex/data/errors.h"
#include "vex/data/transaction.h"

namespace vex::data {
namespace {

using testing::TestDatabase;

// Parses the first column of the first row with std::stoi, which throws std::invalid_argument or
// std::out_of_range when the text is not an int that fits; the tests use it on count(*) answers.
int Count(const QueryResult& result) { return std::stoi(std::string(result.Text(0, 0))); }

// How many prepared statements of this session hold the text.
int TimesPrepared(Connection& db, const std::string& sql) {
  // The text is bound as $1 and compared exactly with pg_prepared_statements.statement, so the
  // count only finds a statement whose text matches byte for byte.
  return Count(db.Execute("SELECT count(*) FROM pg_prepared_statements WHERE statement = $1", {Value(sql)}));
}

// The column count of each of `runs` runs of the statement.
std::vector<int> ColumnCounts(Connection& db, const std::string& sql, int runs) {
  std::vector<int> counts;
  // Each run sends the text with no parameters and records its ColumnCount in run order; with runs
  // at zero the vector comes back empty.
  for (int run = 0; run < runs; ++run) counts.push_back(db.Execute(sql).ColumnCount());
  return counts;
}

TEST(PreparedStatements, ATextIsPreparedOnItsSecondRunAndOnlyOnce) {
  const std::string sql = "SELECT Id FROM Items WHERE Id = $1";
  // One run prepares nothing, two runs prepare once and five still prepare once: the first run
  // goes unnamed, the second prepares, and later runs reuse that statement. Each pair gets a fresh
  // TestDatabase, so counts do not carry over between pairs.
  for (const auto& [runs, prepared] : {std::pair{1, 0}, {2, 1}, {5, 1}}) {
    TestDatabase database;
    // With row 7 present, every run returns exactly one row, whether it went unnamed or prepared.
    database.Run("INSERT INTO Items (Id) VALUES (7)");
    for (int run = 0; run < runs; ++run) {
      EXPECT_EQ(database.Db().Execute(sql, {Value(7)}).RowCount(), 1) << "run " << run;
    }
    EXPECT_EQ(TimesPrepared(database.Db(), sql), prepared) << runs << " runs";
  }
}

TEST(PreparedStatements, TheSameTextBoundWithOtherTypesIsAStatementOfItsOwn) {
  TestDatabase database;
  const std::string sql = "SELECT $1::bigint + 1";
  const auto plus_one = [&](const Value& value) {
    const QueryResult result = database.Db().Execute(sql, {value});
    return result.IsNull(0, 0) ? std::string("null") : std::string(result.Text(0, 0));
  };
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(plus_one(Value(1)), "2");
    // 5'000'000'000 is beyond int32, so it needs an int64 Value and binds a different parameter
    // type than Value(1).
    EXPECT_EQ(plus_one(Value(std::int64_t{5'000'000'000})), "5000000001");
    EXPECT_EQ(plus_one(Value()), "null");
  }
  // Three parameter type sets (int, int64 and null) each ran twice, so each was prepared once,
  // giving three statements for one text.
  EXPECT_EQ(TimesPrepared(database.Db(), sql), 3);
}

TEST(PreparedStatements, ASchemaChangeUnderAPreparedStatementAnswersTheNewShape) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string sql = "SELECT * FROM Items";
  EXPECT_EQ(ColumnCounts(db, sql, 2), (std::vector{5, 5}));
  // Adding a column changes the shape of SELECT *, so the prepared statement must answer six
  // columns afterwards rather than five.
  db.Execute("ALTER TABLE Items ADD COLUMN Extra integer");
  EXPECT_EQ(ColumnCounts(db, sql, 3), (std::vector{6, 6, 6}));
  // The statement was prepared again in place of the old one, not added beside it.
  EXPECT_EQ(TimesPrepared(db, sql), 1);
}

TEST(PreparedStatements, ASchemaChangeInsideATransactionFailsItAsBeforeAndIsNotRetried) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string sql = "SELECT * FROM Items";
  // Two runs, so the statement is already prepared before the transaction starts.
  ColumnCounts(db, sql, 2);
  {
    Transaction transaction(db);
    db.Execute("ALTER TABLE Items ADD COLUMN Extra integer");
    try {
      // Inside a transaction the changed result shape raises SQLSTATE 0A000
      // (feature_not_supported) instead of re-preparing. The error has already aborted the
      // transaction, as the next check shows, so a retry inside it could not succeed.
      db.Execute(sql);
      FAIL() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), "0A000");
    }
    EXPECT_TRUE(db.InFailedTransaction());
    // Committing an aborted transaction throws DataError; it does not silently roll back.
    EXPECT_THROW(transaction.Commit(), DataError);
  }
  // Leaving the scope without a commit ended the transaction and rolled back the ALTER as well.
  EXPECT_FALSE(db.InTransaction());
  // The rollback restored five columns, and the same prepared statement is still the only one for
  // this text.
  EXPECT_EQ(ColumnCounts(db, sql, 2), (std::vector{5, 5}));
  EXPECT_EQ(TimesPrepared(db, sql), 1);
}

TEST(PreparedStatements, AFailingPreparedStatementStillAbortsItsTransaction) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string insert = "INSERT INTO Items (Id) VALUES ($1)";
  // Row 1 is committed before the transaction; the run at the next statement is the text's second,
  // so it prepares it.
  db.Execute(insert, {Value(1)});
  {
    Transaction transaction(db);
    db.Execute(insert, {Value(2)});
    // Id 1 already exists, so running the prepared insert fails and must still mark the
    // transaction as aborted.
    EXPECT_THROW(db.Execute(insert, {Value(1)}), DatabaseError);
    EXPECT_TRUE(db.InFailedTransaction());
    // Once aborted, every statement fails until the transaction ends, even the valid insert of 3.
    EXPECT_THROW(db.Execute(insert, {Value(3)}), DatabaseError);
  }
  // The rollback removed 2 and 3, leaving rows 1 and 4, so the count is 2.
  db.Execute(insert, {Value(4)});
  EXPECT_EQ(Count(db.Execute("SELECT count(*) FROM Items")), 2);
  EXPECT_EQ(TimesPrepared(db, insert), 1);
}

TEST(PreparedStatements, TheLeastRecentlyUsedBeyondTheBoundAreDeallocated) {
  TestDatabase database;
  Connection& db = database.Db();
  const auto text = [](int n) { return "SELECT " + std::to_string(n) + " AS n"; };
  // 300 distinct texts, each run twice so it is prepared on its second run; that is more than the
  // bound, so the oldest are deallocated.
  for (int n = 0; n < 300; ++n) {
    db.Execute(text(n));
    db.Execute(text(n));
  }
  const int prepared = Count(db.Execute("SELECT count(*) FROM pg_prepared_statements"));
  // The check accepts any count from 250 to 256 rather than one exact number.
  EXPECT_LE(prepared, 256);
  EXPECT_GE(prepared, 250);
  // Text 0 was the least recently used and is gone; text 299 was the most recent and is still
  // prepared.
  EXPECT_EQ(TimesPrepared(db, text(0)), 0);
  EXPECT_EQ(TimesPrepared(db, text(299)), 1);
  // Evicted, it runs as before and is prepared again.
  EXPECT_EQ(db.Execute(text(0)).Text(0, 0), "0");
  EXPECT_EQ(db.Execute(text(0)).Text(0, 0), "0");
  // The first run after eviction went unnamed and the second prepared the text again, so the count
  // is back to one.
  EXPECT_EQ(TimesPrepared(db, text(0)), 1);
}

TEST(PreparedStatements, APooledSessionKeepsItsStatementsAndANewSessionStartsWithout) {
  TestDatabase database;
  ConnectionPool pool;
  const std::string sql = "SELECT count(*) FROM Items";
  int first_pid = 0;
  {
    PooledConnection connection = pool.Acquire(database.Settings());
    // The server process id identifies the session, so the test can tell whether the pool handed
    // back the same one.
    first_pid = connection->BackendPid();
    connection->Execute(sql);
    connection->Execute(sql);
  }
  {
    PooledConnection connection = pool.Acquire(database.Settings());
    // ASSERT stops the test if the pool did not return the same session, since the checks below
    // need it.
    ASSERT_EQ(connection->BackendPid(), first_pid);
    // Going back to the pool kept the session's prepared statement.
    EXPECT_EQ(TimesPrepared(*connection, sql), 1);
    EXPECT_EQ(Count(connection->Execute(sql)), 0);
  }
  // Ends that server process from another connection, so the session idle in the pool is dead.
  database.Db().Execute("SELECT pg_terminate_backend($1)", {Value(first_pid)});
  // Polls pg_stat_activity up to 200 times, 10 ms apart, until the process is gone; the loop does
  // not fail if it remains.
  for (int attempt = 0; attempt < 200 && Count(database.Db().Execute(
           "SELECT count(*) FROM pg_stat_activity WHERE pid = $1", {Value(first_pid)})) > 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  PooledConnection connection = pool.Acquire(database.Settings());
  // The dead session is not reused: a new session starts with no prepared statements, so its first
  // run goes unnamed and the second prepares, giving one.
  ASSERT_NE(connection->BackendPid(), first_pid);
  EXPECT_EQ(Count(connection->Execute(sql)), 0);
  EXPECT_EQ(Count(connection->Execute(sql)), 0);
  EXPECT_EQ(TimesPrepared(*connection, sql), 1);
}

// Statements sent together answer in order, the text prepared once among them, also when one
// set binds other types.
TEST(PreparedStatements, StatementsSentTogetherAnswerInOrderAndArePreparedOnce) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string sql = "INSERT INTO Items (Id) VALUES ($1) RETURNING Id * 10";
  std::string answers;
  // Four parameter sets go out together, and the third binds int64 instead of int. The callback
  // receives each set's index and its answer, in the order the sets were sent.
  db.ExecuteEach(sql, {{Value(1)}, {Value(2)}, {Value(std::int64_t{3})}, {Value(4)}},
                 [&](std::size_t set, QueryResult answer) {
                   answers += std::to_string(set) + ":" + std::string(answer.Text(0, 0)) + " ";
                 });
  EXPECT_EQ(answers, "0:10 1:20 2:30 3:40 ");
  EXPECT_EQ(TimesPrepared(db, sql), 1);  // the first int4 set ran unnamed, the second prepared it
  // Without a callback the answers are dropped; two more int sets reuse the already prepared
  // statement.
  db.ExecuteEach(sql, {{Value(5)}, {Value(6)}});
  EXPECT_EQ(TimesPrepared(db, sql), 1);
  // Four rows from the first call and two from the second make six.
  EXPECT_EQ(Count(db.Execute("SELECT count(*) FROM Items")), 6);
}

// Different statements sent together answer in order, each one seeing what those before it did.
TEST(PreparedStatements, DifferentStatementsSentTogetherAnswerInOrder) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string insert = "INSERT INTO Items (Id) VALUES ($1) RETURNING Id * 10";
  const std::vector<Value> one = {Value(1)}, two = {Value(2)};
  for (int round = 0; round < 2; ++round) {
    std::string answers;
    // The count sits between the two inserts and answers 1, so it sees the first insert of the
    // same send.
    db.ExecuteAll({{insert, one}, {"SELECT count(*) FROM Items", {}}, {insert, two}},
                  [&](std::size_t statement, QueryResult answer) {
                    answers += std::to_string(statement) + ":" + std::string(answer.Text(0, 0)) + " ";
                  });
    EXPECT_EQ(answers, "0:10 1:1 2:20 ");
    // Emptying the table lets the second round give the same answers while the insert text is
    // reused.
    db.Execute("DELETE FROM Items");
  }
  EXPECT_EQ(TimesPrepared(db, insert), 1);
}

// A failure among statements sent together, or of what takes their answers, raises once all
// are read; the session goes on, and outside a transaction the statements sent with it are
// undone with it.
TEST(PreparedStatements, AFailureAmongStatementsSentTogetherUndoesThemAll) {
  TestDatabase database;
  Connection& db = database.Db();
  const std::string sql = "INSERT INTO Items (Id) VALUES ($1)";
  for (int round = 0; round < 2; ++round) {
    // The second set repeats Id 1 and fails. Outside a transaction the first and third sets are
    // undone with it, so the count stays 0. Round two checks the same text again after that
    // failure.
    EXPECT_THROW(db.ExecuteEach(sql, {{Value(1)}, {Value(1)}, {Value(2)}}), DatabaseError) << "round " << round;
    EXPECT_EQ(Count(db.Execute("SELECT count(*) FROM Items")), 0);
  }
  int answered = 0;
  EXPECT_THROW(db.ExecuteEach(sql, {{Value(1)}, {Value(2)}, {Value(3)}},
                              [&](std::size_t, QueryResult) {
                                if (++answered == 1) throw std::runtime_error("refused");
                              }),
               std::runtime_error);
  // After the callback threw, it was not called for the other answers, yet the exception surfaced
  // only after all three were read.
  EXPECT_EQ(answered, 1);
  // The failure came from the caller, not the database, so all three inserts stayed.
  EXPECT_EQ(Count(db.Execute("SELECT count(*) FROM Items")), 3);  // outside a transaction, as sent
  Transaction transaction(db);
  // Inside a transaction the duplicate leaves the transaction aborted; it is not undone
  // separately, and the Transaction object ends it when the test exits.
  EXPECT_THROW(db.ExecuteEach(sql, {{Value(3)}, {Value(3)}}), DatabaseError);
  EXPECT_TRUE(db.InFailedTransaction());
}

}  // namespace
}  // namespace vex::data
