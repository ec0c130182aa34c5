// One request on its way to the server library: what the host collected on its connection,
// and the answer the library wrote through the control block.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/host/body_budget.h"
#include "platform/host/extension_abi.h"

struct MHD_Response;

namespace vex::host {

// What the host calls in the library for a request.
struct Extension {
  VexHttpRequestLimit request_limit = nullptr;
  VexHttpExtensionProc handle = nullptr;
};

struct Request {
  // The body holds its bytes in the host's `bodies`, as a body from the address of key `address`.
  Request(BodyBudget& bodies, std::string address) : held(bodies, std::move(address)) {}

  std::string query;  // after "?", as the client sent it
  bool headers_seen = false;
  std::chrono::steady_clock::time_point body_start;  // for the body's deadlines
  std::size_t deadline_rate = 0;  // the bytes a second its deadline keeps pace with; 0: a time without a session
  std::string path_info;
  std::uint64_t declared_length = 0;  // Content-Length, 0 when none
  std::size_t limit = 0;              // the most the body may hold
  bool limit_judged = false;          // whether the library judged the body's first bytes
  std::size_t judge_again_at = 0;     // the body's length at which the library is asked again
  std::uint64_t session_holder = 0;   // who holds the session they carry, which the library checked; 0: none
  BodyBudget::Lease held;             // what the body holds of the host's budgets
  std::string content_type;
  std::string remote_address;
  std::string body;
  MHD_Response* answer = nullptr;
  int status = 0;

  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
};

// A plain-text answer; the caller owns it.
MHD_Response* NewTextResponse(const std::string& text);

// Hands `request` to the library and keeps its answer in request.answer; a library that gave
// none leaves a 500 there.
void CallExtension(const Extension& extension, Request& request);

}  // namespace vex::host
