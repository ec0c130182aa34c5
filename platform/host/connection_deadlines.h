// Closes a connection that has not sent what it owes by its deadline: the whole header of its
// next request within the allowance of its opening or of its previous answer (the host's
// keep-alive time-out, which a client sending its headers a byte at a time cannot keep
// restarting as it would an idle time-out), or its body at the least rate the host takes.
// The watch thread looks once a second while connections wait, and sleeps once none did at a
// look; a request's wait then costs no wake-up.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vex::host {

class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionDeadlines();
  ~ConnectionDeadlines();
  ConnectionDeadlines(const ConnectionDeadlines&) = delete;
  ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

  // `connection` (with its socket) is closed unless Forget(connection) or a later Await comes
  // before `deadline`. The socket must stay open until Forget(connection).
  void Await(const void* connection, int socket, Clock::time_point deadline);
  // What it owed arrived, or it closed.
  void Forget(const void* connection);

 private:
  void Watch();

  struct Waiting {
    int socket;
    Clock::time_point deadline;
  };

  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<const void*, Waiting> waiting_;
  bool dormant_ = false;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace vex::host
