/*
 * A call writes its request into the shared message, sends the finished bytes through the channel,
 * then reads the answer back into that same message.
 */
#include "platform/rpc/proxy_base.h"

namespace vex::rpc {

ProxyBase::ProxyBase(BinaryMessage& message, Channel& channel, std::string interface_name)
    : message_(message), channel_(channel), interface_name_(std::move(interface_name)) {}

ValueWriter& ProxyBase::BeginCall(std::string_view operation) {
  return message_.Initialize(MessageKind::Request, interface_name_, operation);
}

ValueReader& ProxyBase::Exchange() {
  const Bytes response = channel_.Dispatch(message_.Finish());
  return message_.Read(response);  // the message keeps the body the reader reads
}

}  // namespace vex::rpc
