// What the service layer plugs into the server library. The library asks for it once, when it
// initialises, so no static initialiser of the service layer has to run first.
#pragma once

#include <functional>
#include <string>

#include "server/dispatch/event_operations.h"
#include "server/dispatch/event_repository.h"
#include "server/dispatch/message_dispatcher.h"
#include "server/dispatch/remote_data_module.h"

namespace vex::server {

struct ServiceArea {
  dispatch::ServiceCreator create_service;  // the class factory's creator
  // Run on the first web request, never in-process, with the process's event store.
  std::function<void(dispatch::InMemoryEventRepository& events)> start_agent;
  std::function<void()> stop_agent;         // run when the host terminates the library
  std::function<void()> stopped;            // run last then: what the process still holds for its log
  // Run first when the host terminates the library: cancels the statements of the calls still
  // running and answers how many there were.
  std::function<std::size_t()> cancel_calls;
  dispatch::TokenChecker check_token;       // "RegisterClient"'s token check; empty: none
  // Who holds a token's session, when its requests may hold the full size (MessageDispatcher's
  // SetSessionHolder); any other is held to the sessionless size. Empty: no token's session.
  dispatch::SessionHolder session_holder;
  // What a request without a valid session may hold; empty: no such limit.
  dispatch::SessionlessSize sessionless_size;
  // The operations that judge their requests' texts themselves (MessageDispatcher's
  // SetJudgesOwnTexts); empty: none.
  dispatch::JudgesOwnTexts judges_own_texts;
  std::string startup_fault;                // what start-up found wrong, naming the file; empty: nothing
};

// Defined once per library build: the service layer's (server/service/service_area.cpp)
// for VexServer.so, a test service's for the tests' library. `data_folder` ends with "/".
ServiceArea MakeServiceArea(const std::string& data_folder);

}  // namespace vex::server
