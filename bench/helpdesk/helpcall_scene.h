// The help-call list's benchmark scene: a served service with 100,000 help calls of 11,000
// customers (one in five closed, every other one about a printer), made once per process.
#pragma once

#include <array>
#include <string>

#include "bench/service/bench_service.h"
#include "vex/data/dataset.h"

namespace vex::service::testing {

constexpr int kCalls = 100'000;
constexpr int kContacts = 10'000;
constexpr int kOrganizations = 1'000;
// Status cycles through 0..4, so one call in five is closed; every other subject names a printer.
constexpr int kOpenPrinterCalls = kCalls / 2 - kCalls / 10;

// Fills the catalog with `calls` help calls of `contacts` customer contacts and `organizations`
// customer organisations (every eleventh call an organisation's), the contacts owned by and two
// calls in three assigned to the administrator if there is one yet, and analyses it.
void FillHelpcalls(const std::string& catalog, int calls, int contacts, int organizations);

// Two deltas over every call of the catalog's "Helpcalls" dataset, each change carrying every
// value its row was read with: the first moves each priority on, the second moves it back.
std::array<data::Delta, 2> PriorityDeltas(const std::string& catalog);

struct HelpcallScene : BenchService {
  HelpcallScene();
};

HelpcallScene& TheHelpcallScene();

}  // namespace vex::service::testing
