#include "platform/rpc/message_processing.h"

#include "platform/rpc/errors.h"

namespace vex::rpc {

void AnswerMessage(BinaryMessage& message, ByteView request, const MessageHandler& handle,
                   const BinaryMessage::LimitByName& limit_by_name) {
  try {
    message.Read(request, limit_by_name);
    if (message.InterfaceName().empty()) throw Error("The message does not have an interface name");
    if (message.MessageName().empty()) throw Error("The message does not have a name");
    handle(message);
  } catch (const std::exception& e) {
    message.InitializeException(ExceptionClassName(e), e.what());
  }
}

Bytes ProcessMessage(ByteView request, const ClassRegistry& registry, const ReaderOptions& options,
                     const MessageHandler& handle, const BinaryMessage::LimitByName& limit_by_name) {
  BinaryMessage message(registry, options);
  AnswerMessage(message, request, handle, limit_by_name);
  return message.Finish();
}

}  // namespace vex::rpc
