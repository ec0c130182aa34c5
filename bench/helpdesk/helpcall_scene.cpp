/*
 * Fills a catalog with customer contacts, organisations and help calls in SQL, builds two deltas
 * over its calls that move each priority on and back, and keeps one scene per process.
 * PriorityDeltas reads whatever calls the catalog holds, so FillHelpcalls runs first; the scene's
 * constructor does that for its own catalog.
 */
#include "bench/helpdesk/helpcall_scene.h"

#include "server/service/service_areas.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"
#include "vex/data/schema.h"

namespace vex::service::testing {

void FillHelpcalls(const std::string& catalog, int calls, int contacts, int organizations) {
  const std::string n = std::to_string(calls), people = std::to_string(contacts),
                    companies = std::to_string(organizations);
  // The contacts' owner is the lowest profile id in qmUserConfigs; with no user config yet, that
  // subquery yields NULL.
  QueryValue(catalog,
             "INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, Organization, Email, WorkPhone) "
             "SELECT (SELECT min(ProfileId) FROM qmUserConfigs), 1, 'Customer ' || n, 'Company ' || n % 500, 'c' || n "
             "|| '@example.org', "
             "'555-' || n FROM generate_series(1, " +
                 people + ") n");
  QueryValue(catalog,
             "INSERT INTO qmOrganizations (IsCustomer, Description, RegisteredEmail, GeneralPhone) "
             "SELECT 1, 'Organisation ' || n, 'o' || n || '@example.org', '556-' || n "
             "FROM generate_series(1, " +
                 companies + ") n");
  // Every column derives from n. For n = 22: status 2, priority 3, subject "Call 22 printer",
  // assigned (22 % 3 is 1), and the customer is an organisation because 22 % 11 is 0. For n = 3
  // the call is unassigned.
  QueryValue(catalog,
             "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerId, "
             "CustomerType, CustomerName, CustomerEmail, Details) SELECT "
             "timestamp '2024-01-01' + n * interval '7 minutes', CASE WHEN n % 3 = 0 THEN NULL ELSE "
             "(SELECT min(ProfileId) FROM qmUserConfigs) END, 'Call ' || n || CASE WHEN n % 2 = 0 THEN "
             "' printer' ELSE ' network' END, n % 5, n % 5 + 1, CASE WHEN n % 11 = 0 THEN n % " +
                 companies + " + (SELECT min(Id) FROM qmOrganizations) ELSE n % " + people +
                 " + (SELECT min(Id) FROM qmContacts) "
                 "END, CASE WHEN n % 11 = 0 THEN 'qmOrganizations' ELSE 'qmContacts' END, 'Caller ' || n, "
                 "'caller' || n || '@example.org', repeat('details ', 20) FROM generate_series(1, " +
                 n + ") n");
  // Refreshes the planner's statistics so the benchmarks' plans reflect the new rows.
  QueryValue(catalog, "ANALYZE");
}

std::array<data::Delta, 2> PriorityDeltas(const std::string& catalog) {
  data::Schema schema;
  RegisterServiceSchema(schema);
  data::ConnectionSettings settings;
  settings.dbname = catalog;
  data::Connection db(settings);
  const data::Dataset calls = schema.OpenDataset(db, "Helpcalls");
  const std::size_t priority = data::FieldIndex(calls.fields, "Priority", calls.name);
  std::array<data::Delta, 2> deltas;
  for (data::Delta& delta : deltas) delta = {calls.name, calls.fields, {}};
  std::int32_t id = 1;
  for (const data::Row& row : calls.rows) {
    data::Row moved = row;
    // Priorities run 1 to 5 and move on cyclically: 3 becomes 4 and 5 becomes 1, so the second
    // delta restores each row.
    moved[priority] = data::Value(row[priority].AsInt32() % 5 + 1);
    // A row's change carries the same id in both deltas, because id is only incremented on the
    // second push.
    deltas[0].changes.push_back({id, data::ChangeKind::kUpdate, data::ChangeStatus::kPending, "", row, moved});
    deltas[1].changes.push_back({id++, data::ChangeKind::kUpdate, data::ChangeStatus::kPending, "", moved, row});
  }
  return deltas;
}

HelpcallScene::HelpcallScene() { FillHelpcalls(catalog, kCalls, kContacts, kOrganizations); }

// A function-local static, so the scene is filled on the first call only.
HelpcallScene& TheHelpcallScene() {
  static HelpcallScene scene;
  return scene;
}

}  // namespace vex::service::testing
