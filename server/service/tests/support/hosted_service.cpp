/*
 * Wires the in-process test endpoints: ServedLibrary serves the service library, and ServiceClient
 * joins a channel, a message and the proxy.
 */
#include "server/service/tests/support/hosted_service.h"

#include "vexlib/proxy.h"
#include "vexlib/registry.h"

namespace vex::service::testing {

HostedService::HostedService(const host::HostSettings& settings, const std::string& address)
    : ServedLibrary(VEX_SERVICE_LIBRARY, settings, address) {}

// Members are initialized in declaration order, so the proxy is created over a channel and message
// that already exist.
ServiceClient::ServiceClient(const std::string& url)
    : channel(url), message(contract::Registry()), proxy(contract::CoVexService::Create(message, channel)) {}

}  // namespace vex::service::testing
