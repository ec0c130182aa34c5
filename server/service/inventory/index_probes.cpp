#include "server/service/inventory/index_probes.h"

namespace vex::service::inventory {

void PreferIndexes(data::Connection& db) { db.Execute("SELECT set_config('enable_seqscan', 'off', true)"); }

}  // namespace vex::service::inventory
