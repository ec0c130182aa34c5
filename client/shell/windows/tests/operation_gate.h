// A proxy on loopback between a client and a served server, which lets a test decide the order of
// what happens while a window waits on a call: each request goes on to the server and its answer
// back, but a request of a chosen operation first runs the test's step on the main thread, while
// the caller waits on that very call, and may then fail instead of going on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "client/shell/session/server_access.h"

namespace httplib {
class Server;
}

namespace vex::client::testing {

class OperationGate {
 public:
  // Passes requests on to `server`, an address as a client is given it.
  explicit OperationGate(const std::string& server);
  ~OperationGate();
  OperationGate(const OperationGate&) = delete;
  OperationGate& operator=(const OperationGate&) = delete;

  // The address a client is given instead of the server's.
  std::string Address() const;

  // At each request of `operation`, `step` runs on the main thread (which is waiting on that call
  // in its event loop) and answers whether the request goes on: false fails it with HTTP 503, as a
  // proxy whose server went away would. An empty step lets the operation go on again. A step the
  // main thread does not run within a minute fails the request and the test; one still waited on
  // when the gate goes fails its request at once and never runs.
  void When(const std::string& operation, std::function<bool()> step);

  // Moves a logged-on client to the gate, its session with it.
  void Route(ServerAccess& access) const;

 private:
  // Shared with the calls posted to the main thread, which may run after the gate has gone.
  struct Steps {
    std::mutex lock;
    std::condition_variable answered;
    std::map<std::string, std::function<bool()>> by_operation;
    bool closed = false;  // the gate is going: no step runs any more
  };

  // Whether a request of the operation goes on: true without a step, else what its step answers.
  bool StepLetsGoOn(const std::string& operation);

  std::string host_;
  int port_ = 0;
  std::string path_;  // of the server's address, the gate's too
  std::unique_ptr<httplib::Server> server_;
  int listening_port_ = 0;
  std::thread listener_;
  std::atomic<bool> listened_ = false;  // the listener has ended
  std::shared_ptr<Steps> steps_ = std::make_shared<Steps>();
};

}  // namespace vex::client::testing
