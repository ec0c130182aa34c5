#include "bench/helpdesk/helpcall_scene.h"

#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

HelpcallScene::HelpcallScene() {
  const std::string n = std::to_string(kCalls), contacts = std::to_string(kContacts),
                    organizations = std::to_string(kOrganizations);
  QueryValue(catalog, "INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, Organization, Email, WorkPhone) "
                      "SELECT 1, 1, 'Customer ' || n, 'Company ' || n % 500, 'c' || n || '@example.org', "
                      "'555-' || n FROM generate_series(1, " + contacts + ") n");
  QueryValue(catalog, "INSERT INTO qmOrganizations (IsCustomer, Description, RegisteredEmail, GeneralPhone) "
                      "SELECT 1, 'Organisation ' || n, 'o' || n || '@example.org', '556-' || n "
                      "FROM generate_series(1, " + organizations + ") n");
  QueryValue(catalog,
             "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerId, "
             "CustomerType, CustomerName, CustomerEmail, Details) SELECT "
             "timestamp '2024-01-01' + n * interval '7 minutes', CASE WHEN n % 3 = 0 THEN NULL ELSE "
             "(SELECT min(ProfileId) FROM qmUserConfigs) END, 'Call ' || n || CASE WHEN n % 2 = 0 THEN "
             "' printer' ELSE ' network' END, n % 5, n % 5 + 1, CASE WHEN n % 11 = 0 THEN n % " + organizations +
             " + (SELECT min(Id) FROM qmOrganizations) ELSE n % " + contacts + " + (SELECT min(Id) FROM qmContacts) "
             "END, CASE WHEN n % 11 = 0 THEN 'qmOrganizations' ELSE 'qmContacts' END, 'Caller ' || n, "
             "'caller' || n || '@example.org', repeat('details ', 20) FROM generate_series(1, " + n + ") n");
  QueryValue(catalog, "ANALYZE");
}

HelpcallScene& TheHelpcallScene() {
  static HelpcallScene scene;
  return scene;
}

}  // namespace vex::service::testing
