#include "server/service/tests/support/hosted_service.h"

#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::service::testing {

HostedService::HostedService()
    : library_(std::make_unique<host::ExtensionLibrary>(VEX_SERVICE_LIBRARY, folder_.Path())),
      host_(std::make_unique<host::HttpHost>(host::HostSettings{}, library_->RequestHandler())),
      port_(host_->Bind("127.0.0.1", 0)),
      thread_([this] { host_->Run(); }) {}

HostedService::~HostedService() {
  host_->Stop();
  thread_.join();
  host_.reset();
  library_.reset();
}

std::string HostedService::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/vex/VexServer.dll/BIN";
}

ServiceClient::ServiceClient(const std::string& url)
    : channel(url), message(contract::Registry()), proxy(contract::CoVexService::Create(message, channel)) {}

}  // namespace vex::service::testing
