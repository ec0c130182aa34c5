/*
 * Runs the index probes as a single SELECT, whose settings last until the transaction ends.
 */
#include "server/service/inventory/index_probes.h"

#include <string>

namespace vex::service::inventory {

void ProbeIndexesUntilCommit(data::Connection& db) { db.Execute("SELECT " + std::string(kIndexProbes)); }

}  // namespace vex::service::inventory
