// The PostgreSQL cluster of scripts/with-postgres (PGHOST, PGPORT, PGUSER) as the service's
// settings name it, and databases on it: new names for the first-run set-up, and ready ones
// cloned from a template that holds the current schema (made once, shared by every test
// process of a run).
#pragma once

#include <cstdint>
#include <string>

#include "vex/data/dataset.h"

namespace vex::service::testing {

// "DB Server" for the cluster: its socket folder or host, a colon and the port.
std::string ClusterServer();
std::string ClusterUser();

// A database name no other test uses; the database does not exist yet.
std::string NewCatalogName();

// A new database holding the current schema and no rows; answers its name.
std::string ReadyDatabase();

// A new empty database of UTF-8 text whose collation and character classes `locale` gives, in the
// clauses of CREATE DATABASE ("LC_COLLATE 'C' LC_CTYPE 'C'"), as a database administrator makes
// one for the server to bring its schema up in; answers its name.
std::string EmptyDatabase(const std::string& locale);

// Runs the statement on the database and answers the first column of its first row ("" for
// none or NULL), for looking behind the service's back.
std::string QueryValue(const std::string& database, const std::string& sql);

// The row of the table with that Id, each field from the column of its name (null where there is
// none): what a client read of it through a dataset that shows the columns as they are.
data::Row StoredRow(const std::string& database, const std::string& table, std::int32_t id,
                    const data::Fields& fields);

}  // namespace vex::service::testing
