// Shuts a socket down when the exchange in progress on it outlasts its time-out or a stop is
// requested, so that a blocking read of the SSH library on it ends at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace vex::sysinfo {

class SocketWatch {
public:
  SocketWatch(int fd, std::stop_token stop);
  ~SocketWatch();  // ends the watch; the socket stays open
  SocketWatch(const SocketWatch&) = delete;
  SocketWatch& operator=(const SocketWatch&) = delete;

  // Guards one exchange: the socket is shut when it has not ended within `timeout`.
  class Exchange {
  public:
    Exchange(SocketWatch& watch, std::chrono::milliseconds timeout);
    ~Exchange();

  private:
    SocketWatch& watch_;
  };

  // The WMI code of why the socket was shut (kTimeout, kOperationCancelled); 0 while it is open.
  std::int32_t Reason() const;

private:
  void Watch(std::stop_token ending);

  const int fd_;
  const std::stop_token stop_;
  mutable std::mutex lock_;
  std::condition_variable_any changed_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::int32_t reason_ = 0;
  std::jthread thread_;  // last: it uses every member above
};

}  // namespace vex::sysinfo
