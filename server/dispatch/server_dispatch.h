// Everything a server process dispatches with, made once and wired together: the operation
// catalog (the contract's operations and the event operations), the event repository with its
// operations, the pooled class factory "VexService" and the message dispatcher reading requests
// within the limits of the default request size, their inflated bodies sharing one budget.
#pragma once

#include <string>

#include "platform/rpc/byte_budget.h"
#include "platform/rpc/reader_options.h"

#include "server/dispatch/class_factory.h"
#include "server/dispatch/event_operations.h"
#include "server/dispatch/event_repository.h"
#include "server/dispatch/message_dispatcher.h"
#include "server/dispatch/operation_catalog.h"

namespace vex::dispatch {

class ServerDispatch {
 public:
  // Requests are read up to `max_request_bytes`, the host's body limit.
  ServerDispatch(const std::string& data_folder, ServiceCreator creator,
                 TokenChecker token_checker = {}, EventRepositoryLimits event_limits = {},
                 std::size_t max_request_bytes = rpc::kDefaultMaxRequestBytes);
  ServerDispatch(const ServerDispatch&) = delete;
  ServerDispatch& operator=(const ServerDispatch&) = delete;

  MessageDispatcher& Dispatcher() { return dispatcher_; }
  InMemoryEventRepository& Events() { return repository_; }

 private:
  rpc::ByteBudget inflation_budget_;
  OperationCatalog catalog_;
  InMemoryEventRepository repository_;
  EventOperations event_operations_;
  PooledClassFactory factory_;
  MessageDispatcher dispatcher_;
};

}  // namespace vex::dispatch
