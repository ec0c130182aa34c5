#include "bench/helpdesk/helpcall_scene.h"

#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

void FillHelpcalls(const std::string& catalog, int calls, int contacts, int organizations) {
  const std::string n = std::to_string(calls), people = std::to_string(contacts),
                    companies = std::to_string(organizations);
  QueryValue(catalog, "INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, Organization, Email, WorkPhone) "
                      "SELECT (SELECT min(ProfileId) FROM qmUserConfigs), 1, 'Customer ' || n, 'Company ' || n % 500, 'c' || n || '@example.org', "
                      "'555-' || n FROM generate_series(1, " + people + ") n");
  QueryValue(catalog, "INSERT INTO qmOrganizations (IsCustomer, Description, RegisteredEmail, GeneralPhone) "
                      "SELECT 1, 'Organisation ' || n, 'o' || n || '@example.org', '556-' || n "
                      "FROM generate_series(1, " + companies + ") n");
  QueryValue(catalog,
             "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerId, "
             "CustomerType, CustomerName, CustomerEmail, Details) SELECT "
             "timestamp '2024-01-01' + n * interval '7 minutes', CASE WHEN n % 3 = 0 THEN NULL ELSE "
             "(SELECT min(ProfileId) FROM qmUserConfigs) END, 'Call ' || n || CASE WHEN n % 2 = 0 THEN "
             "' printer' ELSE ' network' END, n % 5, n % 5 + 1, CASE WHEN n % 11 = 0 THEN n % " + companies +
             " + (SELECT min(Id) FROM qmOrganizations) ELSE n % " + people + " + (SELECT min(Id) FROM qmContacts) "
             "END, CASE WHEN n % 11 = 0 THEN 'qmOrganizations' ELSE 'qmContacts' END, 'Caller ' || n, "
             "'caller' || n || '@example.org', repeat('details ', 20) FROM generate_series(1, " + n + ") n");
  QueryValue(catalog, "ANALYZE");
}

HelpcallScene::HelpcallScene() { FillHelpcalls(catalog, kCalls, kContacts, kOrganizations); }

HelpcallScene& TheHelpcallScene() {
  static HelpcallScene scene;
  return scene;
}

}  // namespace vex::service::testing
