// What the service's benchmarks share: a served service set up on a ready database with its
// administrator ("Admin", password "pw"), and the bare libpq baseline that runs the service's
// statements itself.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "server/service/tests/support/hosted_service.h"

namespace vex::service::testing {

struct BenchService {
  BenchService();
  HostedService host;
  std::string catalog;
};

// Each iteration runs the statements in order on one bare libpq connection to the catalog, once
// for each set of parameters, binding its values to $1, $2, ... as text.
void RunBareStatements(benchmark::State& state, const std::string& catalog, const std::vector<std::string>& statements,
                       const std::vector<std::vector<std::string>>& parameter_sets);

}  // namespace vex::service::testing
