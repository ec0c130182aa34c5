/*
 * Loads a SQL script by name from a ScriptSource, strips its comments and runs it batch by batch
 * on a connection, logging the whole script first. A batch that raises DatabaseError is logged
 * with its text and the run goes on to the next batch, so RunScript returns false when any batch
 * failed.
 */
#include "vex/data/script_runner.h"

#include "vex/data/errors.h"
#include "vex/data/sql_script.h"

namespace vex::data {

std::string LoadSqlScript(const ScriptSource& scripts, std::string_view name) {
  const std::optional<std::string> script = scripts(name);
  // The source answers nullopt for a name it cannot provide.
  if (!script) throw DataError("Could not find sql script resource " + std::string(name));
  return RemoveSqlComments(*script);
}

bool RunScript(Connection& connection, const ScriptSource& scripts, std::string_view name,
               const EventLog& log) {
  const std::string script = LoadSqlScript(scripts, name);
  log(script);
  bool all_ran = true;
  for (const std::string& batch : SplitScriptBatches(script)) {
    try {
      connection.ExecuteBatch(batch);
    } catch (const DatabaseError& e) {
      all_ran = false;
      log("Error running SQL during " + std::string(name) + " script: " + e.what() + " \n" + batch + "\n");
    }
  }
  return all_ran;
}

}  // namespace vex::data
