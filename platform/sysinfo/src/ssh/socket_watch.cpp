/*
 * A background thread waits for the deadline an Exchange sets. When that deadline passes or the
 * outside stop fires, it records why and shuts the socket. Exchange sets and clears the deadline
 * under the same lock and wakes the thread.
 */
#include "ssh/socket_watch.h"

#include <sys/socket.h>

#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {

SocketWatch::SocketWatch(int fd, std::stop_token stop)
    : fd_(fd), stop_(std::move(stop)), thread_([this](std::stop_token ending) { Watch(ending); }) {}

SocketWatch::~SocketWatch() {
  thread_.request_stop();
  thread_.join();
}

SocketWatch::Exchange::Exchange(SocketWatch& watch, std::chrono::milliseconds timeout) : watch_(watch) {
  std::lock_guard guard(watch_.lock_);
  watch_.deadline_ = std::chrono::steady_clock::now() + timeout;
  watch_.changed_.notify_all();
}

SocketWatch::Exchange::~Exchange() {
  std::lock_guard guard(watch_.lock_);
  watch_.deadline_.reset();
}

std::int32_t SocketWatch::Reason() const {
  std::lock_guard guard(lock_);
  return reason_;
}

void SocketWatch::Watch(std::stop_token ending) {
  // A stop may come from outside; it wakes the watch like a new deadline does.
  std::stop_callback wake(stop_, [this] {
    std::lock_guard guard(lock_);
    changed_.notify_all();
  });
  constexpr std::chrono::milliseconds kIdleCheck{200};
  std::unique_lock guard(lock_);
  // Once a reason is set the loop ends, so the socket is shut at most once and Reason keeps that
  // value.
  while (!ending.stop_requested() && reason_ == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (stop_.stop_requested())
      reason_ = wmi_code::kOperationCancelled;
    else if (deadline_ && now >= *deadline_)
      reason_ = wmi_code::kTimeout;
    else {
      // The wait wakes when the deadline changes or a stop arrives. With no deadline set, it wakes
      // every kIdleCheck.
      const auto watched = deadline_;
      changed_.wait_until(guard, ending, watched.value_or(now + kIdleCheck),
                          [&] { return stop_.stop_requested() || deadline_ != watched; });
    }
  }
  // When the destructor ends the watch, reason_ stays 0 and the socket is left open.
  if (reason_ != 0) shutdown(fd_, SHUT_RDWR);
}

}  // namespace vex::sysinfo
