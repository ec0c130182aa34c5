// The SQL scripts of the catalog, carried by the library. Each script is a run of batches
// separated by lines that hold only GO.
#pragma once

#include <span>
#include <string_view>

namespace vex::schema {

struct EmbeddedScript {
  std::string_view name;  // the file name under server/schema/sql, such as "create_tables.sql"
  std::string_view text;
};

// Every script, in the order the build lists them (generated at build time).
std::span<const EmbeddedScript> EmbeddedScripts();

// The text of the script with this file name; std::out_of_range when there is none.
std::string_view EmbeddedScriptText(std::string_view name);

}  // namespace vex::schema
