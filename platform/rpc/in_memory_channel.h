// Hands each request to a dispatcher function in the same process: for tests and for the
// server's own use.
#pragma once

#include <functional>

#include "platform/rpc/channel.h"

namespace vex::rpc {

class InMemoryChannel final : public Channel {
 public:
  using Dispatcher = std::function<Bytes(ByteView request)>;
  explicit InMemoryChannel(Dispatcher dispatcher) : dispatcher_(std::move(dispatcher)) {}
  Bytes Dispatch(ByteView request) override { return dispatcher_(request); }

 private:
  Dispatcher dispatcher_;
};

}  // namespace vex::rpc
