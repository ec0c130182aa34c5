// The platform's own event operations, answered for the service beside the contract's:
//   "RegisterClient"   in "ClientID", "EventTypes", "aAuthenticationCode" (String each)
//   "UnregisterClient" in "ClientID", "EventTypes"
//   "GetEventsData"    in "ClientID"; answers "Result" (Integer, the number of events) and
//                      "EventsData" (Binary, absent when there is none): each event message
//                      as a 4-byte little-endian length followed by the message, in the
//                      order stored.
// "ClientID" is the client id's text form (client_id_text.h), "EventTypes" comma-separated
// sink names. While a token checker is set, registering needs a valid session token.
#pragma once

#include <functional>
#include <string_view>

#include "platform/rpc/binary_message.h"
#include "server/dispatch/event_repository.h"
#include "server/dispatch/operation_catalog.h"

namespace vex::dispatch {

using TokenChecker = std::function<bool(std::string_view authentication_code)>;

class EventOperations {
 public:
  // `repository` must outlive the operations.
  explicit EventOperations(InMemoryEventRepository& repository) : repository_(repository) {}

  // Set once at start, before requests arrive.
  void SetTokenChecker(TokenChecker checker) { token_checker_ = std::move(checker); }

  InMemoryEventRepository& Repository() const { return repository_; }

  static bool Handles(std::string_view operation);
  // Their parameter lists, for the SOAP side.
  static void AddTo(OperationCatalog& catalog);

  // Reads the request `message` holds and writes the answer into it.
  void Invoke(rpc::BinaryMessage& message) const;

 private:
  InMemoryEventRepository& repository_;
  TokenChecker token_checker_;
};

}  // namespace vex::dispatch
