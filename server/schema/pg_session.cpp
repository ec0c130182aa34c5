/*
 * Runs SQL through libpq. Texts without parameters go to PQexec, and the others go to PQexecParams
 * as text. Any status other than success becomes a DatabaseError carrying the server's primary
 * message and its SQLSTATE.
 */
#include "server/schema/pg_session.h"

#include <cstdlib>

namespace vex::schema {

DatabaseError::DatabaseError(const std::string& message, std::string sqlState)
    : std::runtime_error(message), sqlState_(std::move(sqlState)) {}

namespace {

[[noreturn]] void ThrowFailure(PGconn* connection, const PGresult* result) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  // Without a result, or without a primary field, libpq's connection message stands in, and the
  // state is left empty.
  throw DatabaseError(primary ? primary : PQerrorMessage(connection), state ? state : "");
}

}  // namespace

PgResult Execute(PGconn* connection, std::string_view sql, const std::vector<PgParam>& params) {
  const std::string text(sql);
  PgResult result;
  if (params.empty()) {
    result.reset(PQexec(connection, text.c_str()));
  } else {
    std::vector<const char*> values;
    values.reserve(params.size());
    // std::nullopt binds SQL NULL; values go as text, with no declared types, lengths or formats.
    for (const PgParam& param : params) values.push_back(param ? param->c_str() : nullptr);
    result.reset(PQexecParams(connection, text.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
  }
  // A null result, as libpq gives when out of memory or unable to send, counts as fatal so that it
  // reaches ThrowFailure.
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
    ThrowFailure(connection, result.get());
  }
  return result;
}

long AffectedRows(const PgResult& result) {
  const char* count = PQcmdTuples(result.get());
  // PQcmdTuples gives an empty string for commands that report no count, which is read as 0.
  return *count ? std::strtol(count, nullptr, 10) : 0;
}

std::optional<std::string> ScalarText(const PgResult& result) {
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0));
}

}  // namespace vex::schema
