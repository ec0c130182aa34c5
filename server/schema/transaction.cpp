#include "server/schema/transaction.h"

#include "server/schema/pg_session.h"

namespace vex::schema {

Transaction::Transaction(PGconn* connection)
    : connection_(connection), nested_(PQtransactionStatus(connection) == PQTRANS_INTRANS) {
  Execute(connection_, nested_ ? "SAVEPOINT vex_schema_unit" : "BEGIN");
}

Transaction::~Transaction() {
  if (!open_) return;
  // A failed statement leaves the transaction aborted; rolling back is all that is left to do,
  // and a broken connection has nothing to roll back.
  PQclear(PQexec(connection_, nested_ ? "ROLLBACK TO SAVEPOINT vex_schema_unit; RELEASE SAVEPOINT vex_schema_unit"
                                      : "ROLLBACK"));
}

void Transaction::Commit() {
  Execute(connection_, nested_ ? "RELEASE SAVEPOINT vex_schema_unit" : "COMMIT");
  open_ = false;
}

}  // namespace vex::schema
