// Threads kept for short tasks: a task that waits for another does not hold it up (a thread is
// made when none waits), and a thread that has finished its task takes the next one, under the
// kept threads' name.
#include "client/shell/threads/kept_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace vex {
namespace {

// Until `done` holds, for at most ten seconds.
bool Eventually(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(KeptThreads, ATaskWaitingForAnotherDoesNotHoldItUp) {
  // Shared with the tasks, which may still be inside set_value when the test goes on.
  auto second_ran = std::make_shared<std::promise<void>>();
  auto first_ended = std::make_shared<std::promise<void>>();
  std::shared_future<void> second = second_ran->get_future().share();
  RunOnKeptThread([second, first_ended] {
    second.wait();
    first_ended->set_value();
  });
  RunOnKeptThread([second_ran] { second_ran->set_value(); });
  ASSERT_EQ(first_ended->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(Eventually([] { return CountKeptThreads().waiting >= 2; })) << "both threads are kept";
}

TEST(KeptThreads, AThreadThatFinishedItsTaskTakesTheNext) {
  const std::size_t kept = CountKeptThreads().kept;
  std::set<std::thread::id> threads;
  bool named = true;  // written by one task at a time, each waited for
  for (int task = 0; task < 20; ++task) {
    auto ran = std::make_shared<std::promise<std::thread::id>>();
    RunOnKeptThread([ran, &named] {
      char name[16] = {};
      pthread_getname_np(pthread_self(), name, sizeof name);
      named = named && std::string(name) == kKeptThreadName;
      ran->set_value(std::this_thread::get_id());
    });
    threads.insert(ran->get_future().get());
    ASSERT_TRUE(Eventually([] {
      const KeptThreadCounts counts = CountKeptThreads();
      return counts.waiting == counts.kept;
    })) << "every thread waits again";
  }
  EXPECT_LE(CountKeptThreads().kept, std::max<std::size_t>(kept, 1)) << "at most the first task needed a new thread";
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  EXPECT_TRUE(named) << "each thread carries the kept threads' name, which thread counts leave out";
}

}  // namespace
}  // namespace vex
