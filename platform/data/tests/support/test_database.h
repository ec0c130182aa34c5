// A fresh PostgreSQL database per test, cloned from a template that holds the fixture tables.
// The server is the one the PG* environment names (scripts/with-postgres).
#pragma once

#include <memory>
#include <string>

#include "vex/data/connection.h"

namespace vex::data::testing {

ConnectionSettings ServerSettings(const std::string& dbname);

class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();  // drops the database, ending its sessions
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const ConnectionSettings& Settings() const { return settings_; }
  // A connection of the test's own, opened on first use.
  Connection& Db();
  // Runs statements without parameters (fixture rows).
  void Run(const std::string& sql) { Db().ExecuteBatch(sql); }

 private:
  ConnectionSettings settings_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace vex::data::testing
