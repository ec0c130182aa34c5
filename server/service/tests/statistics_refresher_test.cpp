// The statistics refresher when the server stops: a pass that waits on its table is cancelled.
#include "server/service/core/statistics_refresher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/schema/tests/test_database.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service {
namespace {

using testing::QueryValue;

class StatisticsRefresherTest : public ::testing::Test {
 protected:
  // Whether the refresher's ANALYZE comes to wait on a lock within a few seconds.
  bool AnalysisWaits() {
    for (int i = 0; i < 500; ++i) {
      if (QueryValue(catalog_, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                               " AND wait_event_type = 'Lock' AND query LIKE 'ANALYZE%'") == "1")
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  const std::string catalog_ = testing::ReadyDatabase();
  const data::ConnectionSettings database_ = schema::testing::On(catalog_);
  StatisticsRefresher refresher_;
};

TEST_F(StatisticsRefresherTest, AStoppingServerCancelsAPassThatWaitsOnItsTable) {
  QueryValue(catalog_, "INSERT INTO qmContacts (FileAs) SELECT 'Contact ' || n FROM generate_series(1, 2000) n");
  data::Connection holder(database_);
  holder.ExecuteBatch("BEGIN; LOCK TABLE qmContacts IN SHARE UPDATE EXCLUSIVE MODE");
  refresher_.Refresh(database_, {"qmContacts"});
  ASSERT_TRUE(AnalysisWaits());
  refresher_.Stop();  // uncancelled, the pass would wait for the lock for ever
  holder.ExecuteBatch("COMMIT");
}

}  // namespace
}  // namespace vex::service
