#include "client/shell/threads/kept_threads.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vex {
namespace {

class KeptThreads {
 public:
  void Run(std::function<void()> task) {
    {
      std::lock_guard guard(lock_);
      if (waiting_ > tasks_.size()) {
        tasks_.push_back(std::move(task));
        ready_.notify_one();
        return;
      }
      ++kept_;
    }
    std::thread([this, task = std::move(task)]() mutable { Serve(std::move(task)); }).detach();
  }

  KeptThreadCounts Counts() {
    std::lock_guard guard(lock_);
    return {kept_, waiting_ - tasks_.size()};
  }

 private:
  [[noreturn]] void Serve(std::function<void()> task) {
    pthread_setname_np(pthread_self(), kKeptThreadName);
    for (;;) {
      task();
      task = nullptr;  // what it holds goes now, not when the next task comes
      std::unique_lock guard(lock_);
      ++waiting_;
      ready_.wait(guard, [this] { return !tasks_.empty(); });
      --waiting_;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
  }

  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;  // each has a waiting thread to take it
  std::size_t waiting_ = 0;
  std::size_t kept_ = 0;
};

// Never destroyed: kept threads wait on it until the process ends.
KeptThreads& Threads() {
  static auto* threads = new KeptThreads;
  return *threads;
}

}  // namespace

void RunOnKeptThread(std::function<void()> task) { Threads().Run(std::move(task)); }

KeptThreadCounts CountKeptThreads() { return Threads().Counts(); }

}  // namespace vex
