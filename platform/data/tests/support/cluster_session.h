// Test databases made and dropped over one connection that each test process keeps to the
// cluster's "postgres" database: every new connection costs the server a process start, and a
// run makes thousands of databases.
#pragma once

#include <string>

namespace vex::data::testing {

// Creates the database `name` as a copy of the template database `source`; `options` are further
// clauses of CREATE DATABASE (its encoding and locale, which only template0 lets a copy change).
void CreateDatabaseFrom(const std::string& name, const std::string& source, const std::string& options = {});

// Drops the database, ending its sessions; a database already gone is passed over.
void DropDatabase(const std::string& name);

}  // namespace vex::data::testing
