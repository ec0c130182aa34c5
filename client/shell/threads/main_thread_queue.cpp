/*
 * Runs workers' calls on the main thread. Run queues a shared Pending that holds the call and a
 * promise, then blocks on its future. Drain swaps the whole queue out under the lock, runs each
 * call outside it, and passes back its end or its exception through the promise. Close fails
 * whatever is still queued.
 */
#include "client/shell/threads/main_thread_queue.h"

#include <future>

namespace vex {

struct MainThreadCalls::Pending {
  std::function<void()> call;
  std::promise<void> done;
};

MainThreadCalls::MainThreadCalls() : main_thread_(std::this_thread::get_id()) {}

void MainThreadCalls::Run(std::function<void()> call) {
  // Queueing here would wait for ever, since only this thread drains.
  if (OnMainThread()) {
    call();
    return;
  }
  // Shared, so the queue and this frame both keep the Pending until Drain or Close settles it.
  auto pending = std::make_shared<Pending>();
  pending->call = std::move(call);
  std::future<void> done = pending->done.get_future();
  {
    std::lock_guard guard(lock_);
    if (closed_) throw MainThreadClosed();
    pending_.push_back(pending);
    // Under the lock: once the call has run, the main thread may destroy the queue at once.
    queued_.notify_all();
    if (wake_) wake_();
  }
  done.get();
}

std::size_t MainThreadCalls::Drain(std::chrono::milliseconds timeout) {
  std::deque<std::shared_ptr<Pending>> calls;
  {
    std::unique_lock guard(lock_);
    queued_.wait_for(guard, timeout, [this] { return !pending_.empty() || closed_; });
    // The calls run outside the lock, so a call may queue or close without waiting on it; calls
    // queued meanwhile wait for the next drain.
    calls.swap(pending_);
  }
  for (const auto& pending : calls) {
    try {
      pending->call();
      pending->done.set_value();
    } catch (...) {
      pending->done.set_exception(std::current_exception());
    }
  }
  return calls.size();
}

std::size_t MainThreadCalls::Waiting() {
  std::lock_guard guard(lock_);
  return pending_.size();
}

void MainThreadCalls::SetWake(std::function<void()> wake) {
  std::lock_guard guard(lock_);
  wake_ = std::move(wake);
}

void MainThreadCalls::Close() {
  std::deque<std::shared_ptr<Pending>> abandoned;
  {
    std::lock_guard guard(lock_);
    closed_ = true;
    wake_ = nullptr;
    abandoned.swap(pending_);
  }
  queued_.notify_all();
  for (const auto& pending : abandoned) pending->done.set_exception(std::make_exception_ptr(MainThreadClosed()));
}

}  // namespace vex
