// generated from MiniLib.xml, do not edit
// One check per operation: call it through `service` with sample inputs and compare what
// comes back with what the echo service answers (echo_service.h). An in-out object must come
// back as a new, equal object while the caller's own object stays unchanged.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexlib/service.h"

namespace vex::contract::testing {

struct RoundTripCase {
  std::string_view operation;
  // Appends a text per mismatch to `failures`.
  void (*run)(IMiniService& service, std::vector<std::string>& failures);
};

std::span<const RoundTripCase> RoundTripCases();

}  // namespace vex::contract::testing
