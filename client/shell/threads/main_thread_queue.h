// Calls that worker threads hand to their owner's main thread, which runs them when it drains the
// queue (a window's event loop woken by the call, or a loop that waits for a thread). The worker waits until
// its call has run, as a synchronised call does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace vex {

// Raised to a worker whose call the main thread will never run.
class MainThreadClosed : public std::runtime_error {
 public:
  MainThreadClosed() : std::runtime_error("The main thread no longer takes calls") {}
};

// The calls themselves, shared by the owner's queue and its workers: a worker left running when
// its owner has gone still finds them, closed.
class MainThreadCalls {
 public:
  // The constructing thread is the main thread.
  MainThreadCalls();
  MainThreadCalls(const MainThreadCalls&) = delete;
  MainThreadCalls& operator=(const MainThreadCalls&) = delete;

  // Runs `call` on the main thread and waits for it; what it raised is raised here. Called on the
  // main thread itself, it runs at once. Raises MainThreadClosed once the calls are closed.
  void Run(std::function<void()> call);

  // Told on the worker, under the queue's lock, each time a call is queued, so that the main
  // thread's event loop drains at once; never told once the calls are closed. Main thread.
  void SetWake(std::function<void()> wake);

  // Main thread: waits up to `timeout` for a call, then runs every call queued; how many ran.
  std::size_t Drain(std::chrono::milliseconds timeout = std::chrono::milliseconds{0});

  // Refuses further calls and fails the waiting ones, so no worker waits for ever.
  void Close();

  bool OnMainThread() const { return std::this_thread::get_id() == main_thread_; }

  // How many calls wait for the main thread now.
  std::size_t Waiting();

 private:
  struct Pending;

  const std::thread::id main_thread_;
  std::mutex lock_;
  std::condition_variable queued_;
  std::deque<std::shared_ptr<Pending>> pending_;
  std::function<void()> wake_;
  bool closed_ = false;
};

// The owner's side: its workers' calls, closed when the owner's queue goes.
class MainThreadQueue {
 public:
  MainThreadQueue() : calls_(std::make_shared<MainThreadCalls>()) {}
  ~MainThreadQueue() { calls_->Close(); }
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  void Run(std::function<void()> call) { calls_->Run(std::move(call)); }
  std::size_t Drain(std::chrono::milliseconds timeout = std::chrono::milliseconds{0}) { return calls_->Drain(timeout); }
  void Close() { calls_->Close(); }
  bool OnMainThread() const { return calls_->OnMainThread(); }
  std::size_t Waiting() { return calls_->Waiting(); }

  void SetWake(std::function<void()> wake) { calls_->SetWake(std::move(wake)); }

  // What a worker keeps.
  const std::shared_ptr<MainThreadCalls>& Calls() const { return calls_; }

 private:
  std::shared_ptr<MainThreadCalls> calls_;
};

}  // namespace vex
