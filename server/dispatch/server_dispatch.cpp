/*
 * Builds every object the server dispatches with, each from the ones declared before it, since
 * members are made in declaration order. The catalog gets the event operations only once it
 * exists, and the token checker goes to both the dispatcher and the event operations.
 */
#include "server/dispatch/server_dispatch.h"

#include "platform/rpc/reader_options.h"
#include "vexlib/definition.h"
#include "vexlib/registry.h"
#include "vexlib/service.h"

namespace vex::dispatch {
namespace {

// Views the contract's embedded definition bytes as characters without copying them, so the
// catalog can be built from them.
std::string_view DefinitionText() {
  rpc::ByteView bytes = contract::ServiceDefinition();
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

ServerDispatch::ServerDispatch(const std::string& data_folder, ServiceCreator creator,
                               TokenChecker token_checker, EventRepositoryLimits event_limits,
                               std::size_t max_request_bytes)
    : inflation_budget_(rpc::MaxInflatedRequest(max_request_bytes)),
      catalog_(DefinitionText()),
      repository_(contract::Registry(), event_limits),
      event_operations_(repository_),
      factory_(std::string(contract::kServiceName), std::move(creator)),
      dispatcher_(data_folder, factory_, event_operations_, catalog_, contract::Registry(),
                  rpc::RequestReaderOptions(max_request_bytes, inflation_budget_)) {
  EventOperations::AddTo(catalog_);
  // The dispatcher is handed a copy first because the next call moves the checker away.
  dispatcher_.SetTokenChecker(token_checker);
  event_operations_.SetTokenChecker(std::move(token_checker));
}

}  // namespace vex::dispatch
