// The threads the bare cpp-httplib server serves connections on. cpp-httplib keeps a
// connection on its thread while it waits for the next keep-alive request, so a fixed pool is
// held by idle clients; this one starts a thread when every thread is busy, up to a bound, and
// keeps the threads it started for later connections.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vex::host::testing {

class ConnectionThreads final : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t max_threads) : max_threads_(max_threads == 0 ? 1 : max_threads) {}
  ~ConnectionThreads() override;

  void enqueue(std::function<void()> job) override;
  void shutdown() override;

 private:
  void Serve();

  const size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace vex::host::testing
