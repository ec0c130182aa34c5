/*
 * Every request passes through Answer: read it into the message, require both names, run the
 * handler, and on any std::exception overwrite the message with an exception answer built from the
 * error's class name and text.
 */
#include "platform/rpc/message_processing.h"

#include "platform/rpc/errors.h"

namespace vex::rpc {

namespace {

template <typename ReadRequest>
void Answer(BinaryMessage& message, const ReadRequest& read, const MessageHandler& handle) {
  try {
    read();
    // Checked after reading, so a request lacking a name becomes an exception answer instead of
    // reaching the handler.
    if (message.InterfaceName().empty()) throw Error("The message does not have an interface name");
    if (message.MessageName().empty()) throw Error("The message does not have a name");
    handle(message);
  } catch (const std::exception& e) {
    message.InitializeException(ExceptionClassName(e), e.what());
  }
}

}  // namespace

void AnswerMessage(BinaryMessage& message, ByteView request, const MessageHandler& handle,
                   const BinaryMessage::Judge& judge) {
  Answer(
      message, [&] { message.Read(request, judge); }, handle);
}

void AnswerWritten(BinaryMessage& message, const MessageHandler& handle, const BinaryMessage::Judge& judge) {
  Answer(
      message, [&] { message.ReadWritten(judge); }, handle);
}

Bytes ProcessMessage(ByteView request, const ClassRegistry& registry, const ReaderOptions& options,
                     const MessageHandler& handle, const BinaryMessage::Judge& judge) {
  BinaryMessage message(registry, options);
  AnswerMessage(message, request, handle, judge);
  // Finish gives the bytes of whichever answer the message now holds.
  return message.Finish();
}

}  // namespace vex::rpc
