// Closes a connection whose next request header has not arrived whole within the allowance of
// its opening or of its previous answer: the host's keep-alive time-out, which a client sending
// its headers a byte at a time cannot keep restarting as it would an idle time-out.
// The watch thread looks once a second while connections wait for headers, and sleeps once
// none did at a look; a request's wait then costs no wake-up.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vex::host {

class HeaderDeadlines {
 public:
  explicit HeaderDeadlines(std::chrono::seconds allowance);
  ~HeaderDeadlines();
  HeaderDeadlines(const HeaderDeadlines&) = delete;
  HeaderDeadlines& operator=(const HeaderDeadlines&) = delete;

  // `connection` (with its socket) now waits for a request's headers; the allowance runs from
  // now. The socket must stay open until Forget(connection).
  void Await(const void* connection, int socket);
  // Its headers arrived, or it closed.
  void Forget(const void* connection);

 private:
  void Watch();

  using Clock = std::chrono::steady_clock;
  struct Waiting {
    int socket;
    Clock::time_point deadline;
  };

  const std::chrono::seconds allowance_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<const void*, Waiting> waiting_;
  bool dormant_ = false;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace vex::host
