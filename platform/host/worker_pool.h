// The threads the service calls run on: a thread starts when a call arrives and every thread is
// busy, up to the bound, and stays for later calls. Calls beyond the bound wait in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vex::host {

class WorkerPool {
 public:
  explicit WorkerPool(size_t max_threads) : max_threads_(max_threads == 0 ? 1 : max_threads) {}
  ~WorkerPool() { Stop(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `job`; answers false, leaving it undone, once Stop() has begun.
  bool Submit(std::function<void()> job);
  // Runs what is queued, then joins the threads.
  void Stop();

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

}  // namespace vex::host
