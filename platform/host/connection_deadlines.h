// Closes a connection that has not sent what it owes by its deadline: the whole header of its
// next request within the allowance of its opening or of its previous answer (the host's
// keep-alive time-out, which a client sending its headers a byte at a time cannot keep
// restarting as it would an idle time-out), or its body at the least rate the host takes.
// The watch thread looks once a second while connections wait, and sleeps once none did at a
// look; a request's wait then costs no wake-up. Setting or clearing a connection's deadline
// takes no lock (a call does so several times); only opening and closing a connection do.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vex::host {

class ConnectionDeadlines {
 public:
  using Clock = std::chrono::steady_clock;
  class Watch;  // one connection's deadline

  ConnectionDeadlines();
  ~ConnectionDeadlines();
  ConnectionDeadlines(const ConnectionDeadlines&) = delete;
  ConnectionDeadlines& operator=(const ConnectionDeadlines&) = delete;

  // Watches a connection's `socket`, which must stay open until Close; it has no deadline yet.
  Watch* Open(int socket);
  // The connection closed: the watch is gone.
  void Close(Watch* watch);
  // The connection is closed unless Forget or a later Await comes before `deadline`; nothing
  // for a null watch (a connection already closed).
  void Await(Watch* watch, Clock::time_point deadline);
  // What it owed arrived.
  static void Forget(Watch* watch);

 private:
  void Run();
  // Under mutex_: shuts the connections whose deadline passed; false when none has a deadline.
  bool Look();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<Watch*, std::unique_ptr<Watch>> watches_;
  std::atomic<bool> dormant_ = false;
  bool stopping_ = false;
  std::thread watcher_;
};

class ConnectionDeadlines::Watch {
 public:
  explicit Watch(int socket) : socket_(socket) {}

 private:
  friend class ConnectionDeadlines;
  static constexpr Clock::rep kNone = Clock::rep{0};
  const int socket_;
  std::atomic<Clock::rep> deadline_ = kNone;  // in the clock's ticks since its epoch
};

}  // namespace vex::host
