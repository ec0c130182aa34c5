#include "platform/host/connection_deadlines.h"

#include <sys/socket.h>

#include <utility>

namespace vex::host {

ConnectionDeadlines::ConnectionDeadlines() : watcher_([this] { Watch(); }) {}

ConnectionDeadlines::~ConnectionDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  watcher_.join();
}

void ConnectionDeadlines::Await(const void* connection, int socket, Clock::time_point deadline) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    waiting_.insert_or_assign(connection, Waiting{socket, deadline});
    wake = std::exchange(dormant_, false);
  }
  if (wake) wake_.notify_one();
}

void ConnectionDeadlines::Forget(const void* connection) {
  std::lock_guard lock(mutex_);
  waiting_.erase(connection);
}

void ConnectionDeadlines::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (waiting_.empty()) {
      dormant_ = true;
      wake_.wait(lock, [this] { return stopping_ || !dormant_; });
      continue;
    }
    wake_.wait_for(lock, std::chrono::seconds(1));
    const Clock::time_point now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->second.deadline > now) {
        ++it;
        continue;
      }
      // The server's own thread sees the end of the stream and closes the connection; the
      // socket is still open, since Forget comes before its close.
      shutdown(it->second.socket, SHUT_RDWR);
      it = waiting_.erase(it);
    }
  }
}

}  // namespace vex::host
