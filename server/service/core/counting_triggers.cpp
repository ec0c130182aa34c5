/*
 * Turns the database's report on counting triggers into records and into EventLog.txt lines.
 * SetBackCountingTriggers runs one query over the function qmKeptCounts_SetBack() and makes one
 * record per row it returns. CountingTriggerNote then words each record.
 */
#include "server/service/core/counting_triggers.h"

namespace vex::service {

std::vector<CountingTrigger> SetBackCountingTriggers(data::Connection& db) {
  const data::QueryResult found = db.Execute("SELECT TableName, TriggerName, Done FROM qmKeptCounts_SetBack()");
  std::vector<CountingTrigger> triggers;
  // The third column counts as true only when its text is exactly "t", the way PostgreSQL prints a
  // boolean; any other text leaves set_back false.
  for (int row = 0; row < found.RowCount(); ++row)
    triggers.push_back({std::string(found.Text(row, 0)), std::string(found.Text(row, 1)), found.Text(row, 2) == "t"});
  return triggers;
}

std::string CountingTriggerNote(const CountingTrigger& trigger) {
  const std::string named = "The trigger " + trigger.name + " of " + trigger.table +
                            " fired only for writes outside the replica role (ENABLE TRIGGER)";
  // A trigger that was set back gets the short note. Otherwise the note spells out the statement
  // the table's owner must run, with the table and trigger names put in as the query gave them.
  if (trigger.set_back)
    return named +
           ": it was set to fire for every write again (ENABLE ALWAYS TRIGGER), and what it keeps is counted anew";
  return named +
         " and the server may not alter the table: the lists that read it are counted at every call until "
         "its owner runs ALTER TABLE " +
         trigger.table + " ENABLE ALWAYS TRIGGER " + trigger.name;
}

}  // namespace vex::service
