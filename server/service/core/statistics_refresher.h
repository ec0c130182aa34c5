// Refreshes the planner's statistics of the tables a call wrote, once the call has answered: a
// table that has grown to more than twice the size its statistics were taken at is analysed on a
// thread and a database connection of the refresher's own (never one of the pool's, which the
// callers need), one pass at a time. The thread lives only while there is work, and a stopping
// server cancels the pass under way.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "vex/data/connection.h"

namespace vex::service {

class StatisticsRefresher {
 public:
  StatisticsRefresher() = default;
  ~StatisticsRefresher() { Stop(); }
  StatisticsRefresher(const StatisticsRefresher&) = delete;
  StatisticsRefresher& operator=(const StatisticsRefresher&) = delete;

  // Queues the tables, written through a connection with these settings, for the next pass;
  // tables already waiting are checked once. Returns at once; nothing after Stop.
  void Refresh(const data::ConnectionSettings& database, const std::set<std::string, std::less<>>& tables);
  // Cancels the pass under way, drops what waits and waits for the thread to end.
  void Stop();

 private:
  struct Work {
    data::ConnectionSettings database;
    std::set<std::string, std::less<>> tables;
  };

  void Run();
  // One pass over `work` on a connection of its own; failures are dropped (a later write that
  // finds the table grown asks again).
  void Pass(const Work& work);

  std::mutex lock_;
  std::vector<Work> waiting_;
  bool running_ = false;
  bool stopping_ = false;
  data::Connection* current_ = nullptr;  // the pass's connection while it has one
  std::thread thread_;
};

}  // namespace vex::service
