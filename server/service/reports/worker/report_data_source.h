// The report engine's rows from PostgreSQL: every view of a run reads inside one read-only,
// repeatable-read transaction through a cursor, a batch of rows at a time, so a report of any
// length holds one batch per open view. Describing a view declares its cursor and fetches no row.
#pragma once

#include "platform/report/query_builder.h"
#include "vex/data/transaction.h"

namespace vex::service {

class ReportDataSource : public report::DataSource {
 public:
  // Raises data::DataError when the connection already has a transaction open.
  explicit ReportDataSource(data::Connection& db);
  std::unique_ptr<report::RowCursor> Open(const report::BuiltQuery& query) override;
  std::vector<report::Column> Describe(const report::BuiltQuery& query) override;

 private:
  // A new cursor over the statement; its name.
  std::string Declare(const report::BuiltQuery& query);

  data::Connection& db_;
  data::Transaction transaction_;  // rolled back at the end: a report writes nothing
  int cursors_ = 0;
};

// The data dictionary: the tables and views a template's structured views may read.
report::TableList ReportDictionaryTables();

}  // namespace vex::service
