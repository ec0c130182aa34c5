// Databases for the schema tests, on the PostgreSQL server that PGHOST, PGPORT and PGUSER name
// (scripts/with-postgres). Every test gets a database of its own, copied from a template that
// holds the current schema; the template is made once and shared by all test processes of a
// run (it is named after the scripts, so a changed script makes a new one).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "vex/data/connection.h"

namespace vex::schema::testing {

// The database on the test server; libpq takes the server and user from PGHOST, PGPORT and PGUSER.
data::ConnectionSettings On(const std::string& database);

// The name of a database that holds the current schema, made once per run for every test
// process under a lock they all take; copy it with CREATE DATABASE ... TEMPLATE.
const std::string& SchemaTemplate();

class TestDatabase {
 public:
  enum class Contents { Schema, Empty };
  explicit TestDatabase(Contents contents = Contents::Schema);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;
  data::Connection& Db() const { return *connection_; }

 private:
  std::string name_;
  std::unique_ptr<data::Connection> connection_;
};

// The rows of a query as text: fields joined by '|', rows by ';', NULL written NULL.
std::string QueryText(data::Connection& db, std::string_view sql);

// The database's message for the statement's failure, or "" when it ran.
std::string ErrorOf(data::Connection& db, std::string_view sql);

// A test on a database of its own that holds the schema (or nothing, for the upgrade).
class SchemaTest : public ::testing::Test {
 protected:
  explicit SchemaTest(TestDatabase::Contents contents = TestDatabase::Contents::Schema)
      : database_(contents) {}
  data::Connection& db() const { return database_.Db(); }
  void Exec(std::string_view sql);
  std::string Query(std::string_view sql) { return QueryText(db(), sql); }
  std::string ErrorOf(std::string_view sql) { return testing::ErrorOf(db(), sql); }

 private:
  TestDatabase database_;
};

// One step on a small fixture: the action, then what a query shows afterwards. An action that
// must be refused names the refusal; the query then shows that nothing changed.
struct SqlCase {
  std::string name;
  std::string action;
  std::string query;
  std::string expected;
  std::string error = {};
};

inline void PrintTo(const SqlCase& sqlCase, std::ostream* out) { *out << sqlCase.name; }

// The tests of one fixture run its cases, each on a fresh database that holds the fixture.
class SqlCaseTest : public SchemaTest, public ::testing::WithParamInterface<SqlCase> {
 protected:
  void Run(std::string_view fixture);
};

std::string SqlCaseName(const ::testing::TestParamInfo<SqlCase>& info);

}  // namespace vex::schema::testing
