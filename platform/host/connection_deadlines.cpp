#include "platform/host/connection_deadlines.h"

#include <sys/socket.h>

namespace vex::host {

ConnectionDeadlines::ConnectionDeadlines() : watcher_([this] { Run(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  watcher_.join();
}

ConnectionDeadlines::Watch* ConnectionDeadlines::Open(int socket) {
  auto watch = std::make_unique<Watch>(socket);
  Watch* handle = watch.get();
  std::lock_guard lock(mutex_);
  watches_.emplace(handle, std::move(watch));
  return handle;
}

void ConnectionDeadlines::Close(Watch* watch) {
  std::lock_guard lock(mutex_);
  watches_.erase(watch);
}

void ConnectionDeadlines::Await(Watch* watch, Clock::time_point deadline) {
  if (!watch) return;
  watch->deadline_.store(deadline.time_since_epoch().count());
  // The watcher sets dormant_ before its last look: either that look sees this deadline, or
  // this sees dormant_.
  if (dormant_.load()) {
    {
      std::lock_guard lock(mutex_);
      dormant_ = false;
    }
    wake_.notify_one();
  }
}

void ConnectionDeadlines::Forget(Watch* watch) {
  if (watch) watch->deadline_.store(Watch::kNone);
}

bool ConnectionDeadlines::Look() {
  const Clock::rep now = Clock::now().time_since_epoch().count();
  bool waiting = false;
  for (const auto& [handle, watch] : watches_) {
    Clock::rep deadline = watch->deadline_.load();
    if (deadline == Watch::kNone) continue;
    waiting = true;
    // The server's own thread sees the end of the stream and closes the connection; the
    // socket is still open, since Close comes before its close and waits for this lock. A
    // deadline moved or cleared meanwhile wins.
    if (deadline <= now && watch->deadline_.compare_exchange_strong(deadline, Watch::kNone))
      shutdown(watch->socket_, SHUT_RDWR);
  }
  return waiting;
}

void ConnectionDeadlines::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!Look()) {
      dormant_ = true;
      if (!Look()) {
        wake_.wait(lock, [this] { return stopping_ || !dormant_; });
        continue;
      }
      dormant_ = false;
    }
    wake_.wait_for(lock, std::chrono::seconds(1));
  }
}

}  // namespace vex::host
