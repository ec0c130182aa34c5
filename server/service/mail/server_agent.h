// The server agent: a thread of the hosted server process that, once a minute (the first time
// at once), calls the two agent checks on a service object of its own with the process's agent
// code, a secret only it and the service environment know. Stopped and joined on shutdown.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "server/dispatch/remote_data_module.h"
#include "server/service/core/service_environment.h"

namespace vex::dispatch {
class InMemoryEventRepository;
}

namespace vex::service {

class ServerAgent {
 public:
  // Makes the agent code and starts the thread. `create` makes the service objects; `events`
  // takes the events the checks raise. Both must outlive the agent.
  ServerAgent(ServiceEnvironment& environment, dispatch::ServiceCreator create,
              dispatch::InMemoryEventRepository& events, std::chrono::milliseconds interval = std::chrono::minutes{1});
  // Stops the thread, waiting for a pass under way to end.
  ~ServerAgent();
  ServerAgent(const ServerAgent&) = delete;
  ServerAgent& operator=(const ServerAgent&) = delete;

 private:
  void Run();
  void Pass();

  ServiceEnvironment& environment_;
  const dispatch::ServiceCreator create_;
  dispatch::InMemoryEventRepository& events_;
  const std::chrono::milliseconds interval_;
  std::string code_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace vex::service
