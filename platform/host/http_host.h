// The HTTP side of the host: libmicrohttpd with a thread per open connection, and at most
// "Worker Threads" service calls at once. An idle keep-alive connection's thread sleeps in
// poll() until the client writes or the keep-alive time runs out, so idle clients cost no CPU
// and hold no call slot. (One epoll thread for all connections, with the calls on a worker
// pool, measured 2 to 20 times slower per call: every call then crosses three threads.)
#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/address_connections.h"
#include "platform/host/body_budget.h"
#include "platform/host/connection_deadlines.h"
#include "platform/host/extension_call.h"
#include "platform/host/host_settings.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace vex::host {

// Raises this process's limit of open descriptors to its hard limit: every client keeps
// connections open, idle ones included, so a host may need far more than the usual 1024.
void RaiseOpenFileLimit();

class HttpHost {
 public:
  // Reads the TLS files when set; throws std::runtime_error when they cannot be read.
  HttpHost(const HostSettings& settings, const Extension& extension);
  // Stops.
  ~HttpHost();
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // Listens and serves; port 0 picks a free port. Answers the port; throws when it cannot
  // listen or the TLS files do not make a key pair.
  int Start(const std::string& address, int port);
  // Closes the listening socket: no new connection is taken.
  void StopAccepting();
  // Stops listening, lets the calls that have started end, then closes every connection.
  void Stop();
  // The calls running now, each as "POST <path> from <address>, running <n> s".
  std::vector<std::string> RunningCalls() const;
  bool UsesTls() const { return !certificate_.empty(); }

 private:
  friend struct HostCallbacks;  // libmicrohttpd's callbacks, in the source file

  struct RunningCall {
    const Request* request;  // stays while its call runs
    std::chrono::steady_clock::time_point start;
  };

  Extension extension_;
  size_t max_request_bytes_;
  BodyBudget bodies_;
  AddressConnections connections_;
  size_t minimum_body_rate_;
  size_t whole_body_rate_;
  std::chrono::seconds sessionless_body_time_;
  std::string certificate_;  // PEM text
  std::string private_key_;
  std::string certificate_file_;
  std::string private_key_file_;
  MHD_Daemon* daemon_ = nullptr;
  bool accepting_ = false;
  std::counting_semaphore<> call_slots_;
  ConnectionDeadlines deadlines_;
  // The running calls by connection, in shards of their own locks, so that calls on many
  // connections seldom wait for one another's records.
  struct RunningShard {
    mutable std::mutex lock;
    std::unordered_map<const void*, RunningCall> calls;
  };
  static constexpr size_t kRunningShards = 16;
  RunningShard& ShardOf(const void* connection);
  std::array<RunningShard, kRunningShards> running_;
};

}  // namespace vex::host
