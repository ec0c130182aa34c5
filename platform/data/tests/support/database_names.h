// Names of test databases that never repeat within a run, and their removal when the test
// process ends. A run starts tens of thousands of processes (each PostgreSQL session is one), so
// process ids wrap; a random part keeps a later process from meeting an earlier one's database.
#pragma once

#include <string>

namespace vex::data::testing {

// "<prefix>_<pid>_<random>_<n>": a lower-case identifier no other process of the run makes.
std::string UniqueDatabaseName(const std::string& prefix);

// Drops the database, ending its sessions, when the process exits normally (the test may drop it
// sooner; a database already gone is passed over).
void DropAtExit(const std::string& name);

}  // namespace vex::data::testing
