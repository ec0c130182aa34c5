// A desktop client's event client over a channel of its own: registered for one sink under its
// own client id, it fetches its queue as the client's event threads do. Its service calls go
// under the same id, so that it is the sender of the events they raise.
#pragma once

#include <string>
#include <string_view>

#include "platform/rpc/event_invoker.h"
#include "server/service/tests/support/hosted_service.h"

namespace vex::service::testing {

class EventClient {
 public:
  // Registers with the session token; fails the test when the server refuses.
  EventClient(const std::string& url, const rpc::ClientId& id, std::string_view sink_name, const std::string& token);

  contract::IVexService& Service() { return *client_.proxy; }

  // Fetches the queued events and hands each to the target through the invoker; answers how
  // many there were.
  int Poll(rpc::EventInvokerBase& invoker, rpc::EventSink& target);

 private:
  ServiceClient client_;
};

}  // namespace vex::service::testing
