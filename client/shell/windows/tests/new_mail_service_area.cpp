// The service area of a server library for the event polling tests: "CheckMail" raises a
// new-messages event of 3 for every other client registered for it, as new mail would, and a
// monitor's "scan started" event of monitor 7; the registration takes the token "valid token".
#include "server/dispatch/event_repository.h"
#include "server/library/service_area.h"
#include "vexlib/events.h"
#include "vexlib/server.h"

namespace vex::server {
namespace {

class NewMailService final : public contract::VexServiceBase, public dispatch::RemoteDataModule {
 public:
  void Activate(const dispatch::CallContext& call) override {
    client_ = call.client;
    events_ = call.events;
  }
  void Deactivate() noexcept override { events_ = nullptr; }

  contract::TResultCode CheckMail(const std::string&) override {
    auto writer = events_->CreateWriter(contract::TVexServerEvent_Writer::kSinkGuid);
    static_cast<contract::TVexServerEvent_Writer&>(*writer).OnNewMessages(client_, 3);
    contract::TMonitorEvent scan;
    scan.EventId = contract::TMonitorEventId::mevScanStart;
    auto monitor = events_->CreateWriter(contract::TVexMonitorEvent_Writer::kSinkGuid);
    static_cast<contract::TVexMonitorEvent_Writer&>(*monitor).OnMonitorEvent(client_, 7, &scan);
    return contract::TResultCode::VEX_RESULT_OK;
  }

 private:
  rpc::ClientId client_{};
  dispatch::InMemoryEventRepository* events_ = nullptr;
};

}  // namespace

ServiceArea MakeServiceArea(const std::string&) {
  ServiceArea area;
  area.create_service = [] { return std::make_unique<NewMailService>(); };
  area.start_agent = [](dispatch::InMemoryEventRepository&) {};
  area.stop_agent = [] {};
  area.check_token = [](std::string_view token) { return token == "valid token"; };
  return area;
}

}  // namespace vex::server
