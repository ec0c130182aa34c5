// Client side of a call: the message and channel a proxy calls through. The proxy neither
// owns nor keeps them alive; whoever made the proxy keeps both for as long as it is used.
// One proxy serves one thread at a time.
#pragma once

#include <string>

#include "platform/rpc/binary_message.h"
#include "platform/rpc/channel.h"

namespace vex::rpc {

class ProxyBase {
 public:
  ProxyBase(BinaryMessage& message, Channel& channel, std::string interface_name);
  virtual ~ProxyBase() = default;
  ProxyBase(const ProxyBase&) = delete;
  ProxyBase& operator=(const ProxyBase&) = delete;

  const std::string& GetInterfaceName() const { return interface_name_; }

 protected:
  // Starts the request message for `operation`; the in and in-out values follow.
  ValueWriter& BeginCall(std::string_view operation);
  // Sends the request and reads the answer: "Result" and the out and in-out values follow.
  // Raises the channel's failure or the server's exception.
  ValueReader& Exchange();

 private:
  BinaryMessage& message_;
  Channel& channel_;
  std::string interface_name_;
};

}  // namespace vex::rpc
