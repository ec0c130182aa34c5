/*
 * Checks Transaction on a schema database. Leaving scope without Commit undoes the work done
 * inside it. Inside a caller's BEGIN, only the guarded work is undone and the caller's transaction
 * stays open. After a failed statement, the rollback returns the connection to idle. Groups()
 * reads the group count as text after each step.
 */
#include "server/schema/transaction.h"

#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

class TransactionTest : public SchemaTest {
 protected:
  std::string Groups() { return Query("SELECT count(*) FROM qmGroups"); }
  void AddGroup() { Exec("INSERT INTO qmGroups (GroupName) VALUES ('Staff')"); }
};

TEST_F(TransactionTest, RollsBackUnlessCommitted) {
  { Transaction transaction(db()); AddGroup(); }
  EXPECT_EQ(Groups(), "0");
  { Transaction transaction(db()); AddGroup(); transaction.Commit(); }
  EXPECT_EQ(Groups(), "1");
}

// Three groups are inserted, but the second is rolled back alone while the outer transaction stays
// open; the outer COMMIT keeps the first and third, giving "2".
TEST_F(TransactionTest, InsideCallersTransactionUndoesOnlyItsOwnWork) {
  Exec("BEGIN");
  AddGroup();
  { Transaction transaction(db()); AddGroup(); }
  EXPECT_EQ(PQtransactionStatus(db()), PQTRANS_INTRANS);
  { Transaction transaction(db()); AddGroup(); transaction.Commit(); }
  Exec("COMMIT");
  EXPECT_EQ(Groups(), "2");
}

TEST_F(TransactionTest, RollsBackAfterAFailedStatement) {
  {
    Transaction transaction(db());
    AddGroup();
    // Division by zero aborts the statement, and the connection is then in a failed transaction
    // until something rolls it back.
    EXPECT_FALSE(ErrorOf("SELECT 1 / 0").empty());
  }
  // Idle rather than failed shows that the destructor rolled back the aborted transaction; the
  // count of 0 shows the insert went with it.
  EXPECT_EQ(PQtransactionStatus(db()), PQTRANS_IDLE);
  EXPECT_EQ(Groups(), "0");
}

}  // namespace
}  // namespace vex::schema::testing
