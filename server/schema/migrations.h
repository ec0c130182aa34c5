// The ordered steps that bring a database to the current schema. The first creates the whole
// catalog on an empty database; each later one changes what the one before left.
#pragma once

#include <string_view>
#include <vector>

namespace vex::schema {

struct Migration {
  int version;                            // the schema version once this step ran, from 1 up
  std::string_view description;
  std::vector<std::string_view> scripts;  // SQL texts, run in order
  // The step writes rows in bulk, so the upgrade refreshes the planner's statistics once it ran.
  bool loads_rows = false;
};

const std::vector<Migration>& SchemaMigrations();

}  // namespace vex::schema
