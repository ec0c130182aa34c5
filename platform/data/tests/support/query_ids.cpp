/*
 * Reads each row's first column as text and converts it with std::stoi, which throws on text that
 * is not an integer.
 */
#include "query_ids.h"

#include <string>

namespace vex::data::testing {

std::vector<int> QueryIds(Connection& connection, const std::string& sql) {
  const QueryResult result = connection.Execute(sql);
  std::vector<int> ids;
  for (int r = 0; r < result.RowCount(); ++r) ids.push_back(std::stoi(std::string(result.Text(r, 0))));
  return ids;
}

}  // namespace vex::data::testing
