// Transactions: a guard that rolls back unless committed, and the bounded retry of a whole unit
// of work after a deadlock or a serialization failure.
#pragma once

#include <type_traits>

#include "vex/data/connection.h"
#include "vex/data/errors.h"

namespace vex::data {

class Transaction {
 public:
  // Raises DataError when the connection already has a transaction open.
  explicit Transaction(Connection& connection);
  ~Transaction();  // rolls back unless Commit ran
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Raises DataError when a statement of the transaction failed: PostgreSQL would answer the
  // COMMIT with a silent rollback.
  void Commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

inline constexpr int kDefaultRetryAttempts = 3;

// Runs work(connection) in a transaction and commits; when PostgreSQL reports a deadlock or a
// serialization failure the transaction is rolled back and the whole unit runs again, at most
// `attempts` times in all. Other errors, and the last retryable one, go to the caller.
template <typename Work>
auto RunInTransaction(Connection& connection, Work&& work, int attempts = kDefaultRetryAttempts) {
  for (int attempt = 1;; ++attempt) {
    try {
      Transaction transaction(connection);
      if constexpr (std::is_void_v<decltype(work(connection))>) {
        work(connection);
        transaction.Commit();
        return;
      } else {
        auto result = work(connection);
        transaction.Commit();
        return result;
      }
    } catch (const DatabaseError& e) {
      if (!e.IsRetryable() || attempt >= attempts) throw;
    }
  }
}

}  // namespace vex::data
