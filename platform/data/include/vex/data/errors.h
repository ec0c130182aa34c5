// Exceptions of the data layer. Callers that turn errors into answers catch DataError; the
// others let them pass.
#pragma once

#include <stdexcept>
#include <string>

namespace vex::data {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A malformed dataset stream.
class StreamError : public DataError {
 public:
  using DataError::DataError;
};

// An error reported by PostgreSQL or libpq; SqlState is empty when no server answered. Its text
// is what the caller reads, which a service may make its own (Connection::SetErrorText); the
// database's own message stays with it for the log.
class DatabaseError : public DataError {
 public:
  DatabaseError(const std::string& message, std::string sql_state)
      : DatabaseError(message, std::move(sql_state), message) {}
  DatabaseError(const std::string& message, std::string sql_state, std::string database_message)
      : DataError(message), sql_state_(std::move(sql_state)), database_message_(std::move(database_message)) {}
  const std::string& SqlState() const { return sql_state_; }
  const std::string& DatabaseMessage() const { return database_message_; }
  // Deadlock or serialization failure: the whole unit of work may be tried again.
  bool IsRetryable() const { return sql_state_ == "40P01" || sql_state_ == "40001"; }

 private:
  std::string sql_state_;
  std::string database_message_;
};

// No pooled connection became free within the wait bound.
class PoolTimeoutError : public DataError {
 public:
  using DataError::DataError;
};

// Filter, order or page arguments that may not enter a statement.
class FilterError : public DataError {
 public:
  using DataError::DataError;
};

}  // namespace vex::data
