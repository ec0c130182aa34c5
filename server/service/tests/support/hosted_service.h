// The service as clients reach it: the server library with this service area, served by the
// HTTP host on a free loopback port, over a data folder of its own; and a client with the
// platform's HTTP channel and the generated proxy, as the desktop client has them.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/host/extension_library.h"
#include "platform/host/http_host.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/http_channel.h"
#include "server/settings/tests/temp_folder.h"
#include "vexlib/service.h"

namespace vex::service::testing {

class HostedService {
 public:
  HostedService();
  ~HostedService();
  HostedService(const HostedService&) = delete;
  HostedService& operator=(const HostedService&) = delete;

  std::string Url() const;
  const vex::testing::TempFolder& Folder() const { return folder_; }

 private:
  vex::testing::TempFolder folder_;
  std::unique_ptr<host::ExtensionLibrary> library_;
  std::unique_ptr<host::HttpHost> host_;
  int port_ = 0;
  std::thread thread_;
};

struct ServiceClient {
  explicit ServiceClient(const std::string& url);
  rpc::HttpChannel channel;
  rpc::BinaryMessage message;
  std::unique_ptr<contract::IVexService> proxy;
  contract::IVexService* operator->() const { return proxy.get(); }
};

}  // namespace vex::service::testing
