/*
 * Answers queries from canned tables through the DataSource interface. Open and Describe each
 * record the built query, in queries or in described, and then call the answer function. Open
 * wraps the answer in a cursor that hands out its rows in order. ReadTestFile loads a file under
 * the tests' folder in one piece.
 */
#include "memory_source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vex::report::testing {

namespace {

class MemoryCursor : public RowCursor {
 public:
  explicit MemoryCursor(MemoryTable table) : table_(std::move(table)) {}
  const std::vector<Column>& Columns() const override { return table_.columns; }
  bool Next(Row& row) override {
    // Past the last row, Next returns false and leaves row as it was.
    if (next_ >= table_.rows.size()) return false;
    row = table_.rows[next_++];
    return true;
  }

 private:
  MemoryTable table_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<RowCursor> MemorySource::Open(const BuiltQuery& query) {
  queries.push_back(query);
  return std::make_unique<MemoryCursor>(answer_(query));
}

std::vector<Column> MemorySource::Describe(const BuiltQuery& query) {
  described.push_back(query);
  return answer_(query).columns;
}

std::string ReadTestFile(const std::string& relative) {
  std::ifstream in(std::string(VEX_REPORT_TESTS) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("no test file " + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vex::report::testing
