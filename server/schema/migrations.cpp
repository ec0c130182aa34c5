/*
 * Lists the schema's steps in one static table built on first use, each pairing a version with a
 * description, the embedded SQL texts it runs in order and whether it loads rows in bulk. Versions
 * rise by one from 1 to 25 in list order. Only steps 2 and 4 set loads_rows, so only they lead the
 * upgrade to refresh the planner's statistics after they run.
 */
#include "server/schema/migrations.h"

#include "server/schema/embedded_scripts.h"

namespace vex::schema {

// Each EmbeddedScriptText call resolves its file name while the table is first built. A name
// missing from the generated list therefore throws std::out_of_range out of the first call here.
// Because that initialization did not finish, the next call tries to build the table again.
const std::vector<Migration>& SchemaMigrations() {
  // Step 1's scripts run in the listed order, so the tables come before the keys, foreign keys,
  // views, functions and triggers listed after them. Steps 24 and 25 each open with the same
  // script and close with another shared one, around their own script. A new step goes at the end
  // with the next version, 26, since each version names the schema left once its step ran.
  static const std::vector<Migration> migrations = {
      {1,
       "create the catalog",
       {EmbeddedScriptText("create_tables.sql"), EmbeddedScriptText("create_keys.sql"),
        EmbeddedScriptText("create_foreign_keys.sql"),
        EmbeddedScriptText("create_views_inventory.sql"),
        EmbeddedScriptText("create_views_people.sql"), EmbeddedScriptText("create_functions.sql"),
        EmbeddedScriptText("create_triggers_trees.sql"),
        EmbeddedScriptText("create_triggers_archives.sql"),
        EmbeddedScriptText("create_triggers_deletes.sql"),
        EmbeddedScriptText("create_triggers_checks.sql")}},
      {2,
       "help call status and customer data of earlier versions",
       {EmbeddedScriptText("upgrade_helpcall_data.sql")},
       true},
      {3, "indexes for the lists' default orders", {EmbeddedScriptText("add_list_order_indexes.sql")}},
      {4, "the report templates that ship with the system", {EmbeddedScriptText("install_shipped_reports.sql")}, true},
      {5, "write generations of the tables, for the lists' kept counts",
       {EmbeddedScriptText("add_table_generations.sql")}},
      {6, "indexes that find the mails a fetch stored before", {EmbeddedScriptText("add_fetched_mail_indexes.sql")}},
      {7, "a read-only role for the reports' own SQL, and the shipped templates as installing checks them",
       {EmbeddedScriptText("add_report_reader_role.sql"), EmbeddedScriptText("mend_shipped_reports.sql")}},
      {8, "indexes that find an audit's products and publishers by name",
       {EmbeddedScriptText("add_audit_lookup_indexes.sql")}},
      {9, "the write generations bumped also by writes under the replica role",
       {EmbeddedScriptText("enable_table_generations_always.sql")}},
      {10, "fetched mails found again by their date in UTC or their size, under every unique id they had",
       {EmbeddedScriptText("add_fetched_mail_keys.sql")}},
      {11, "one administrator kept whatever removes one, by changes that take turns",
       {EmbeddedScriptText("add_administrator_guard.sql")}},
      {12, "the reports' role kept from the advisory locks and from monitors' session numbers",
       {EmbeddedScriptText("narrow_report_reader_role.sql")}},
      {13, "customers listed without de-duplicating them",
       {EmbeddedScriptText("customers_without_dedup.sql")}},
      {14, "the lists' totals kept exact by every write",
       {EmbeddedScriptText("add_kept_counts.sql"), EmbeddedScriptText("add_kept_list_moves.sql")}},
      {15, "indexes for the pages of a mail folder and of the alerts, and the alerts' view as one selection",
       {EmbeddedScriptText("add_folder_and_alert_list_indexes.sql")}},
      {16, "the alerts' moves filed once a statement, not once a row",
       {EmbeddedScriptText("file_alert_moves_by_statement.sql")}},
      {17, "an index that finds a user's rights, which every call's session check reads",
       {EmbeddedScriptText("add_user_rights_index.sql")}},
      {18, "the alerts' count kept through the writes of their machines and items that list no alert anew",
       {EmbeddedScriptText("keep_alert_moves_across_item_writes.sql")}},
      {19, "the lists' totals filed once a transaction, through a function per table",
       {EmbeddedScriptText("file_kept_counts_by_transaction.sql")}},
      {20, "the counting triggers set back to fire for every write after a bulk load enabled them",
       {EmbeddedScriptText("set_back_counting_triggers.sql")}},
      {21, "where each merged help call went, for the mail that still names it",
       {EmbeddedScriptText("add_helpcall_merges.sql")}},
      {22, "the alerts' count kept through the inserts of their machines and items that no alert names",
       {EmbeddedScriptText("keep_alert_moves_across_item_inserts.sql")}},
      {23, "the customer of each merged help call, whom the portal still lets reach the call that remains",
       {EmbeddedScriptText("add_helpcall_merge_customers.sql")}},
      {24, "where each message and linked item of a help call came from, which decides what its customer reads",
       {EmbeddedScriptText("merge_reading_functions.sql"), EmbeddedScriptText("add_helpcall_origins.sql"),
        EmbeddedScriptText("drop_merge_reading_functions.sql")}},
      {25,
       "merged customers known by their records' addresses too, their calls' messages filed again as arriving mail, "
       "a moved message's earlier filing kept",
       {EmbeddedScriptText("merge_reading_functions.sql"), EmbeddedScriptText("file_merged_calls_messages_again.sql"),
        EmbeddedScriptText("drop_merge_reading_functions.sql")}},
  };
  // The same vector serves for the program's whole life. The static is built only once, even when
  // the first calls come from several threads at once.
  return migrations;
}

}  // namespace vex::schema
