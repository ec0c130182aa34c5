// The service as clients reach it: the server library with this service area, served by the
// HTTP host on a free loopback port, over a data folder of its own; and a client with the
// platform's HTTP channel and the generated proxy, as the desktop client has them.
#pragma once

#include <memory>
#include <string>

#include "platform/host/tests/served_library.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/http_channel.h"
#include "vexlib/service.h"

namespace vex::service::testing {

class HostedService : public host::testing::ServedLibrary {
 public:
  // Listening on `address` as ServedLibrary does.
  explicit HostedService(const host::HostSettings& settings = {}, const std::string& address = "127.0.0.1");
  // The binary entry's address.
  std::string Url() const { return ServedLibrary::Url("/BIN"); }
};

struct ServiceClient {
  explicit ServiceClient(const std::string& url);
  rpc::HttpChannel channel;
  rpc::BinaryMessage message;
  std::unique_ptr<contract::IVexService> proxy;
  contract::IVexService* operator->() const { return proxy.get(); }
};

}  // namespace vex::service::testing
