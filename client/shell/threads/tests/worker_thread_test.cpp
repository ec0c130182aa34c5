/*
 * Tests the worker-thread base through a TestThread whose Run is a test function, and tests
 * MailCheckThread against the scripted server library. RecordingOwner records which thread each
 * ThreadFinished report arrives on. DrainUntil plays the main thread's loop by draining in 10 ms
 * waits. The cases cover where reports arrive, errors raised through Synchronize, a closed queue
 * releasing a waiting worker, and both outcomes of StopOrAbandon.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "client/shell/threads/mail_check_thread.h"
#include "client/shell/threads/vex_server_thread.h"
#include "vex/lib/paths.h"

namespace vex {
namespace {

using namespace std::chrono_literals;
using contract::TResultCode;

// Records what the threads tell it, and on which thread.
class RecordingOwner : public lib::IVexMailCheckImplementor {
 public:
  std::string server_url;
  std::string token;

  std::string GetServerURL() override { return server_url; }
  std::string GetAuthenticationCode() override { return token; }
  void MailCheckDone() override {}
  // Locked, because the report may come from a worker while the test reads FinishedOn.
  void ThreadFinished(VexServerThread&) override {
    std::lock_guard guard(lock_);
    finished_on_.push_back(std::this_thread::get_id());
  }

  std::vector<std::thread::id> FinishedOn() {
    std::lock_guard guard(lock_);
    return finished_on_;
  }

 private:
  std::mutex lock_;
  std::vector<std::thread::id> finished_on_;
};

// A worker whose work is a function of the test's.
template <class Base>
class TestThread final : public Base {
 public:
  TestThread(lib::IVexServerImplementor& owner, MainThreadQueue* main_thread, std::function<void(TestThread&)> work)
      : Base(owner, main_thread), work_(std::move(work)) {
    // Started in the most derived constructor, after work_ is set, so Run never sees an empty
    // function.
    this->Start();
  }
  // Waits here, before work_ is destroyed, since the base destructor runs only after this class's
  // members are gone.
  ~TestThread() override { this->TerminateAndWait(); }

  using Base::Synchronize;

 private:
  void Run() override { work_(*this); }
  std::function<void(TestThread&)> work_;
};

using PlainThread = TestThread<VexServerThread>;
using SynchronizedThread = TestThread<SynchronizedVexServerThread>;

// Drains the main-thread queue until `done` holds, at most five seconds.
bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Each 10 ms wait returns early once a call is queued, so done is checked again soon after
    // each call.
    queue.Drain(10ms);
  }
  return true;
}

TEST(WorkerThread, TellsTheOwnerOnceOnTheWorker) {
  RecordingOwner owner;
  std::thread::id worker;
  // With no queue, the test expects the report on the worker's own thread.
  PlainThread thread(owner, nullptr, [&](PlainThread&) { worker = std::this_thread::get_id(); });
  ASSERT_TRUE(thread.WaitFor(5s));
  EXPECT_EQ(owner.FinishedOn(), std::vector{worker});
  EXPECT_FALSE(thread.FatalException());
}

TEST(WorkerThread, WorkThatRaisesStillTellsTheOwnerAndKeepsTheError) {
  RecordingOwner owner;
  // The error must not escape the thread; it comes back through FatalException.
  PlainThread thread(owner, nullptr, [](PlainThread&) { throw std::runtime_error("no server"); });
  ASSERT_TRUE(thread.WaitFor(5s));
  EXPECT_EQ(owner.FinishedOn().size(), 1u);
  ASSERT_TRUE(thread.FatalException());
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST(WorkerThread, SynchronizedThreadTellsTheOwnerOnTheMainThread) {
  RecordingOwner owner;
  MainThreadQueue queue;
  SynchronizedThread thread(owner, &queue, [](SynchronizedThread&) {});
  // WaitFor(0ms) only polls, and draining lets the thread's main-thread report run so that the
  // thread can end.
  ASSERT_TRUE(DrainUntil(queue, [&] { return thread.WaitFor(0ms); }));
  EXPECT_EQ(owner.FinishedOn(), std::vector{std::this_thread::get_id()});
}

TEST(WorkerThread, MainThreadCallRaisesItsErrorOnTheWorker) {
  RecordingOwner owner;
  MainThreadQueue queue;
  std::string caught;
  PlainThread thread(owner, &queue, [&](PlainThread& self) {
    try {
      // The lambda's exception travels back through the queue's promise and is raised here, on the
      // worker.
      self.Synchronize([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  });
  ASSERT_TRUE(DrainUntil(queue, [&] { return thread.WaitFor(0ms); }));
  EXPECT_EQ(caught, "refused");
}

TEST(WorkerThread, ClosingTheQueueReleasesAWaitingWorker) {
  RecordingOwner owner;
  MainThreadQueue queue;
  PlainThread thread(owner, &queue, [&](PlainThread& self) { self.Synchronize([] {}); });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (queue.Waiting() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(queue.Waiting(), 1u) << "the worker's call is queued";
  queue.Close();
  ASSERT_TRUE(thread.WaitFor(5s));
  // The work does not catch the MainThreadClosed that Synchronize raises, so it is kept as the
  // thread's fatal exception.
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), MainThreadClosed);
}

TEST(WorkerThread, ThreadWaitingForTheMainThreadCanBeFreedThere) {
  RecordingOwner owner;
  MainThreadQueue queue;
  std::atomic<bool> ran{false};
  {
    // Freed on the main thread with no drain; the expectations show that the queued call and the
    // report still ran.
    SynchronizedThread thread(owner, &queue, [&](SynchronizedThread& self) { self.Synchronize([&] { ran = true; }); });
  }  // freed without anyone draining the queue first
  EXPECT_TRUE(ran);
  EXPECT_EQ(owner.FinishedOn(), std::vector{std::this_thread::get_id()});
}

TEST(WorkerThread, AThreadStillBusyAfterTheGraceIsAbandonedAndEndsOnItsOwn) {
  RecordingOwner owner;
  std::weak_ptr<int> thread_alive;
  auto release = std::make_shared<std::atomic<bool>>(false);
  {
    MainThreadQueue queue;
    auto alive = std::make_shared<int>(0);
    thread_alive = alive;
    auto thread = std::make_unique<PlainThread>(owner, &queue, [alive, release](PlainThread& self) {
      while (!*release) std::this_thread::sleep_for(1ms);  // a call to a stalled server
      self.Synchronize([] { ADD_FAILURE() << "an abandoned thread calls nobody"; });
    });
    // Now only the thread's work holds the int, so its expiry shows that the thread and its work
    // are gone.
    alive.reset();
    const auto start = std::chrono::steady_clock::now();
    // The grace is 100 ms while the work still loops, so the thread must be let go and the pointer
    // nulled rather than waited for.
    StopOrAbandon(thread, start + 100ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(thread, nullptr);
    EXPECT_FALSE(thread_alive.expired()) << "still running";
  }  // the owner's queue is gone too
  *release = true;
  // Released only after the queue is gone; the expectations show the thread then frees itself and
  // never tells the owner.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!thread_alive.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(thread_alive.expired()) << "the thread freed itself";
  EXPECT_TRUE(owner.FinishedOn().empty()) << "the owner is not told";
}

TEST(WorkerThread, AThreadThatEndsWithinTheGraceIsFreedByTheOwner) {
  RecordingOwner owner;
  MainThreadQueue queue;
  auto thread = std::make_unique<SynchronizedThread>(owner, &queue, [](SynchronizedThread& self) {
    while (!self.Terminated()) std::this_thread::sleep_for(1ms);
  });
  // The work watches Terminated, so it ends well within the 5 s grace.
  StopOrAbandon(thread, std::chrono::steady_clock::now() + 5s);
  EXPECT_EQ(owner.FinishedOn(), std::vector{std::this_thread::get_id()}) << "told on the main thread, then freed";
}

// The mail check runs against the scripted server library beside the test program.
struct MailCheckRow {
  const char* name;
  std::string server;
  std::string token;
  bool checked;  // the result reached the result check
  TResultCode result = TResultCode::VEX_RESULT_OK;
};

// Names each row in gtest's output.
void PrintTo(const MailCheckRow& row, std::ostream* out) { *out << row.name; }

class MailCheck : public ::testing::TestWithParam<MailCheckRow> {};

TEST_P(MailCheck, TellsTheOwnerOnceOnTheMainThread) {
  const MailCheckRow& row = GetParam();
  // The library's path is the program's folder plus the library's file name, as ServerLibraryFile
  // builds it.
  ASSERT_TRUE(std::filesystem::exists(lib::GetAppPath() + VEX_SCRIPTED_SERVER_LIBRARY));
  RecordingOwner owner;
  owner.server_url = row.server;
  owner.token = row.token;
  MainThreadQueue queue;
  std::vector<TResultCode> checked;
  MailCheckThread thread(owner, &queue, [&](TResultCode code) { checked.push_back(code); });
  ASSERT_TRUE(DrainUntil(queue, [&] { return !owner.FinishedOn().empty(); }));
  queue.Drain(50ms);  // a second report would have arrived by now
  EXPECT_EQ(owner.FinishedOn(), std::vector{std::this_thread::get_id()});
  if (row.checked)
    EXPECT_EQ(checked, std::vector{row.result});
  else
    EXPECT_TRUE(checked.empty());
}

// The tokens script CheckMail's result code. The last row names an unreachable address, so the
// call raises and the check is skipped, yet the owner is still told once.
INSTANTIATE_TEST_SUITE_P(
    Rows, MailCheck,
    ::testing::Values(
        MailCheckRow{"InProcessServerAnswersOk", VEX_SCRIPTED_SERVER_LIBRARY, "0", true},
        MailCheckRow{"AuthenticationFailureReachesTheCheck", VEX_SCRIPTED_SERVER_LIBRARY, "1", true,
                     TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE},
        MailCheckRow{"UnreachableServerSkipsTheCheck", "127.0.0.1:1", "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
