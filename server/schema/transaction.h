// A unit of work on one connection that is undone unless committed.
#pragma once

#include <libpq-fe.h>

namespace vex::schema {

// Begins a transaction, or a savepoint when the connection is inside one already, so that a
// caller's own transaction is neither committed nor ended here. The destructor rolls back
// unless Commit() ran.
class Transaction {
 public:
  explicit Transaction(PGconn* connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  PGconn* connection_;
  bool nested_;
  bool open_ = true;
};

}  // namespace vex::schema
