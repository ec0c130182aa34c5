// What the class factory makes and how a service object learns of its calls. A service object
// is an IVexService (as a rule derived from the generated VexServiceBase); one that also
// derives from RemoteDataModule is activated before each call and deactivated afterwards,
// also when the call raised, so nothing of one call survives into the next.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rpc/binary_message.h"
#include "vexlib/service.h"

namespace vex::dispatch {

enum class Transport { Http, InProcess };

// Who is calling, as the way in knows it.
struct Caller {
  Transport transport = Transport::InProcess;
  std::string remote_address;  // empty in-process
};

class InMemoryEventRepository;

struct CallContext {
  rpc::ClientId client{};
  std::string message_name;
  Caller caller;
  std::string_view data_folder;  // config.ini, the working folder and the token key live here
  // The process's one event store: an operation that raises an event asks it for a writer.
  InMemoryEventRepository* events = nullptr;
};

class RemoteDataModule {
 public:
  virtual ~RemoteDataModule() = default;
  virtual void Activate(const CallContext& call) = 0;
  virtual void Deactivate() noexcept = 0;
};

// Makes one service object; null when it cannot.
using ServiceCreator = std::function<std::unique_ptr<contract::IVexService>()>;

}  // namespace vex::dispatch
