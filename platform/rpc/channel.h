// A transport that takes one request message and returns the answer message.
#pragma once

#include "platform/rpc/bytes.h"

namespace vex::rpc {

class Channel {
 public:
  virtual ~Channel() = default;
  // Raises ChannelError when the transport fails. An exception answer from the server comes
  // back as an answer; reading it raises it.
  virtual Bytes Dispatch(ByteView request) = 0;
};

}  // namespace vex::rpc
