// The little of libpq this folder needs: run a statement with bound parameters and turn a
// failure into an exception. Kept private to the schema code until the data platform's
// connection layer takes its place.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vex::schema {

// A statement the database refused. what() is the database's primary message, so a trigger's
// refusal text arrives exactly as the trigger raised it.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, std::string sqlState);
  const std::string& SqlState() const { return sqlState_; }

 private:
  std::string sqlState_;
};

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

// NULL is std::nullopt.
using PgParam = std::optional<std::string>;

// Runs one statement. Without parameters the text may hold several statements; parameters are
// bound as untyped text ($1, $2, ...), so each takes the type of what it is compared with (a
// citext column compares it without regard to case). Throws DatabaseError.
PgResult Execute(PGconn* connection, std::string_view sql, const std::vector<PgParam>& params = {});

// The number of rows the statement changed.
long AffectedRows(const PgResult& result);

// The first column of the first row, or std::nullopt when it is NULL or there is no row.
std::optional<std::string> ScalarText(const PgResult& result);

}  // namespace vex::schema
