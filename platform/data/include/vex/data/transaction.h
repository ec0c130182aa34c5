// Transactions: a guard that rolls back unless committed, and the bounded retry of a whole unit
// of work after a deadlock or a serialization failure.
#pragma once

#include <cstdint>
#include <type_traits>

#include "vex/data/connection.h"
#include "vex/data/errors.h"

namespace vex::data {

// What a guard does on a connection that already has a transaction open.
enum class Nesting : std::uint8_t {
  kRefuse,     // raises DataError: one transaction at a time
  kSavepoint,  // a unit inside the caller's transaction: undone alone, kept only if the caller commits
};

class Transaction {
 public:
  explicit Transaction(Connection& connection, Nesting nesting = Nesting::kRefuse);
  ~Transaction();  // rolls back (to the savepoint) unless Commit ran
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Raises DataError when a statement of the transaction failed: PostgreSQL would answer the
  // COMMIT with a silent rollback. A savepoint is released into the caller's transaction.
  void Commit();

 private:
  Connection& connection_;
  bool savepoint_ = false;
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
