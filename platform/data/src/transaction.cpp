/*
 * Scopes a unit of work on a Connection: BEGIN, or a savepoint inside an open transaction when
 * nesting allows it. The destructor rolls back unless Commit ran first.
 */
#include "vex/data/transaction.h"

namespace vex::data {

Transaction::Transaction(Connection& connection, Nesting nesting) : connection_(connection) {
  if (connection_.InTransaction()) {
    if (nesting == Nesting::kRefuse) throw DataError("A transaction is already open on this connection");
    savepoint_ = true;
  }
  connection_.Execute(savepoint_ ? "SAVEPOINT vex_unit" : "BEGIN");
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    if (savepoint_) {
      // Rolling back to the savepoint undoes only this unit; releasing it leaves the outer
      // transaction running.
      connection_.Execute("ROLLBACK TO SAVEPOINT vex_unit");
      connection_.Execute("RELEASE SAVEPOINT vex_unit");
    } else {
      connection_.Execute("ROLLBACK");
    }
  } catch (const DataError&) {
    // A broken connection has lost the transaction anyway; the pool discards it.
  }
}

void Transaction::Commit() {
  if (connection_.InFailedTransaction()) {
    throw DataError("The transaction cannot be committed: one of its statements failed");
  }
  // Cleared before COMMIT runs, so if COMMIT throws the destructor does not roll back as well.
  open_ = false;
  connection_.Execute(savepoint_ ? "RELEASE SAVEPOINT vex_unit" : "COMMIT");
}

}  // namespace vex::data
