// Orders and their lines: a master and a detail table with identity keys, the schema of their
// datasets and commands, and business processors with handlers of the kinds the service areas
// register (owner set before an insert, a refusal, the detail's master id mapped, the new id
// recorded after an insert).
#pragma once

#include <memory>

#include "vex/data/business_processor.h"

namespace vex::data::testing {

inline constexpr const char* kRefusedDescription = "forbidden";
inline constexpr const char* kRefusal = "Insufficient access to update item";
inline constexpr std::int32_t kOwner = 42;

Schema OrderSchema();

// Holds the schema, the handlers and the processors together, as a service instance would.
struct OrderProcessing {
  OrderProcessing();
  Schema schema;
  HandlerRegistry handlers;
  BusinessProcessors processors{schema, handlers};
};

Fields OrderFields();
Fields LineFields();

}  // namespace vex::data::testing
