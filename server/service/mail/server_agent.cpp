/*
 * Runs a background thread that, each interval, makes a fresh service object, activates it as an
 * in-process client under a random id, and runs the alert and mail checks with the agent code
 * while the server reports OK. The code is registered with the environment before the thread
 * starts and cleared only after it joins.
 */
#include "server/service/mail/server_agent.h"

#include <cstdio>

#include "server/token/random_bytes.h"
#include "vexlib/enums.h"

namespace vex::service {
namespace {

// Each of the 16 random bytes becomes two upper-case hex digits, so the code has 32 characters.
std::string NewAgentCode() {
  std::uint8_t bytes[16];
  FillRandomBytes(bytes, sizeof bytes);
  std::string code;
  char digits[3];
  for (std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", byte);
    code += digits;
  }
  return code;
}

rpc::ClientId NewClientId() {
  rpc::ClientId id{};
  FillRandomBytes(id.data(), id.size());
  return id;
}

}  // namespace

ServerAgent::ServerAgent(ServiceEnvironment& environment, dispatch::ServiceCreator create,
                         dispatch::InMemoryEventRepository& events, std::chrono::milliseconds interval)
    : environment_(environment), create_(std::move(create)), events_(events), interval_(interval), code_(NewAgentCode()) {
  environment_.SetAgentCode(code_);
  thread_ = std::thread([this] { Run(); });
}

ServerAgent::~ServerAgent() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  environment_.SetAgentCode({});
}

void ServerAgent::Run() {
  std::unique_lock guard(lock_);
  while (!stopping_) {
    // Taken before the pass, so a 20 ms pass at a one-minute interval waits about 59.98 s.
    const auto next = std::chrono::steady_clock::now() + interval_;
    // Released during the pass so the destructor can set stopping_ without waiting.
    guard.unlock();
    Pass();
    guard.lock();
    wake_.wait_until(guard, next, [this] { return stopping_; });
  }
}

// Every failure of a pass is dropped: the next pass tries again.
void ServerAgent::Pass() {
  try {
    const std::unique_ptr<contract::IVexService> service = create_();
    auto* module = dynamic_cast<dispatch::RemoteDataModule*>(service.get());
    if (module == nullptr) return;
    const dispatch::CallContext call{NewClientId(), "ServerAgent", {dispatch::Transport::InProcess, ""},
                                     environment_.DataFolder(), &events_};
    module->Activate(call);
    try {
      if (service->ServerStatus() == contract::TServerStatus::SERVER_STATUS_OK) {
        service->AgentCheckAlerts(code_);
        std::int32_t unread = 0;
        service->AgentCheckMail(code_, unread);
      }
    } catch (...) {
      // dropped
    }
    // Reached even when a check throws, since the inner catch absorbs it.
    module->Deactivate();
  } catch (...) {
    // dropped
  }
}

}  // namespace vex::service
