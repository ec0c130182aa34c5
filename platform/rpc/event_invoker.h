// Client side of an event sink: an invoker reads one event message and calls the handler.
#pragma once

#include "platform/rpc/binary_message.h"

namespace vex::rpc {

// Base of the sink interfaces a client's handler object implements.
class EventSink {
 public:
  virtual ~EventSink() = default;
};

class EventInvokerBase {
 public:
  virtual ~EventInvokerBase() = default;
  // Calls `target`'s handler for the event `message` holds (already Read). Returns false,
  // raising nothing, for an event this sink has no handler for; raises when `target` does
  // not implement the sink's interface.
  virtual bool Invoke(BinaryMessage& message, EventSink& target) = 0;
};

}  // namespace vex::rpc
