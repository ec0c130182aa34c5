#include "server/service/inventory/index_probes.h"

namespace vex::service::inventory {

data::QueryResult ProbeIndexes(data::Connection& db, std::string_view sql, const std::vector<data::Value>& params) {
  const data::QueryResult before =
      db.Execute("SELECT current_setting('enable_seqscan'), current_setting('jit'),"
                 " set_config('enable_seqscan', 'off', true), set_config('jit', 'off', true)");
  data::QueryResult answer = db.Execute(sql, params);
  db.Execute("SELECT set_config('enable_seqscan', $1, true), set_config('jit', $2, true)",
             {std::string(before.Text(0, 0)), std::string(before.Text(0, 1))});
  return answer;
}

}  // namespace vex::service::inventory
