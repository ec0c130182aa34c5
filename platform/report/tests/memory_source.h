// A data source over rows held in memory: the engine's inner edge, for layout tests that need no
// database. The answer function sees each built query, as a database would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/report/data_source.h"

namespace vex::report::testing {

struct MemoryTable {
  std::vector<Column> columns;
  std::vector<Row> rows;
};

class MemorySource : public DataSource {
 public:
  using Answer = std::function<MemoryTable(const BuiltQuery&)>;
  explicit MemorySource(Answer answer) : answer_(std::move(answer)) {}
  std::unique_ptr<RowCursor> Open(const BuiltQuery& query) override;
  std::vector<Column> Describe(const BuiltQuery& query) override;

  std::vector<BuiltQuery> queries;    // opened: their rows were read
  std::vector<BuiltQuery> described;  // only their columns were asked for

 private:
  Answer answer_;
};

// The text of a file below the tests' folder.
std::string ReadTestFile(const std::string& relative);

}  // namespace vex::report::testing
