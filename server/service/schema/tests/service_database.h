// A database of its own per test, holding the catalog of the schema scripts, with the
// service's schema registered and, on request, a small fixture of one row of every kind of item.
#pragma once

#include <string>

#include "server/schema/tests/test_database.h"
#include "vex/data/connection.h"
#include "vex/data/schema.h"

namespace vex::service::testing {

class ServiceDatabaseTest : public ::testing::Test {
 protected:
  ServiceDatabaseTest();

  data::Connection& Db() { return database_.Db(); }
  pg_conn* Pg() const { return database_.Db().Native(); }
  const data::Schema& Schema() const { return schema_; }
  // One user (1, "tech") in group 1 and an administrator (3) with a customer contact and organisation, a project and
  // task, an appointment, a help call (10000) with a message, folder and attachment, a
  // knowledge-base category and article, a machine with a device of each kind, a slot and an
  // installation, a product with an asset and a contract, stock with a loan, a network with
  // the machine on it, a monitor, an alert and an alert rule, a report folder and item, and a
  // currency.
  void LoadFixture();
  std::string Query(const std::string& sql) { return schema::testing::QueryText(database_.Db(), sql); }

 private:
  schema::testing::TestDatabase database_;
  data::Schema schema_;
};

}  // namespace vex::service::testing
