#include "vex/data/transaction.h"

namespace vex::data {

Transaction::Transaction(Connection& connection) : connection_(connection) {
  if (connection_.InTransaction()) throw DataError("A transaction is already open on this connection");
  connection_.Execute("BEGIN");
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.Execute("ROLLBACK");
  } catch (const DataError&) {
    // A broken connection has lost the transaction anyway; the pool discards it.
  }
}

void Transaction::Commit() {
  if (connection_.InFailedTransaction()) {
    throw DataError("The transaction cannot be committed: one of its statements failed");
  }
  open_ = false;
  connection_.Execute("COMMIT");
}

}  // namespace vex::data
