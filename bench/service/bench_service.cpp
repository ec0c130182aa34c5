/*
 * Builds a served service on a freshly readied database and gives a raw libpq loop as a baseline.
 * The constructor sets up the database settings, checks that the service reports no administrator,
 * and then creates one, throwing if any step fails. RunBareStatements binds the caller's parameter
 * strings as text and runs each statement on a single connection inside the timed loop.
 */
#include "bench/service/bench_service.h"

#include <libpq-fe.h>

#include <stdexcept>

#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

using contract::TResultCode;

// Members are built in declaration order, so host exists before catalog gets its value, and the
// body can use host.Url().
BenchService::BenchService() : catalog(ReadyDatabase()) {
  ServiceClient setup(host.Url());
  // The || chain stops at the first failed step, so the status check runs only after the settings
  // succeed, and the administrator is created only while none exists.
  if (setup->InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "") != TResultCode::VEX_RESULT_OK ||
      setup->ServerStatus() != contract::TServerStatus::SERVER_STATUS_NO_ADMIN ||
      setup->InitializeAdminUser("Admin", "pw", "") != TResultCode::VEX_RESULT_OK) {
    throw std::runtime_error("the service did not set up");
  }
}

void RunBareStatements(benchmark::State& state, const std::string& catalog, const std::vector<std::string>& statements,
                       const std::vector<std::vector<std::string>>& parameter_sets) {
  // Null-terminated keyword and value arrays; the expand_dbname flag of 1 lets the dbname value
  // itself be a connection string.
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {catalog.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keywords, values, 1);
  // These pointers point into parameter_sets' strings and stay valid for this call only as long as
  // the caller leaves that vector unchanged.
  std::vector<std::vector<const char*>> sets;
  for (const std::vector<std::string>& set : parameter_sets) {
    sets.emplace_back();
    for (const std::string& value : set) sets.back().push_back(value.c_str());
  }
  for (auto _ : state) {
    for (const std::vector<const char*>& params : sets) {
      for (const std::string& sql : statements) {
        // Null types let the server infer each parameter's type, null lengths and formats mean
        // text parameters, and the final 0 asks for text results.
        PGresult* result = PQexecParams(connection, sql.c_str(), static_cast<int>(params.size()), nullptr,
                                        params.data(), nullptr, nullptr, 0);
        // Only PGRES_TUPLES_OK counts as success, so a statement that returns no rows, which gives
        // PGRES_COMMAND_OK, marks the benchmark as skipped.
        if (PQresultStatus(result) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(result));
        PQclear(result);
      }
    }
  }
  PQfinish(connection);
}

}  // namespace vex::service::testing
