// Server side of one binary request: read it, check its names, let `handle` read the
// parameters and write the answer into the same message, and turn any exception into an
// exception answer. A malformed request gets an exception answer, never a crash.
#pragma once

#include <functional>

#include "platform/rpc/binary_message.h"

namespace vex::rpc {

using MessageHandler = std::function<void(BinaryMessage& message)>;

// Reads `request` into `message` and leaves the answer there, to be finished as the caller
// sends it. `judge` may narrow the reader's limits for the request (BinaryMessage::Read).
void AnswerMessage(BinaryMessage& message, ByteView request, const MessageHandler& handle,
                   const BinaryMessage::Judge& judge = {});

// As AnswerMessage, for a request written into `message` within the process (ReadWritten).
void AnswerWritten(BinaryMessage& message, const MessageHandler& handle, const BinaryMessage::Judge& judge = {});

// The finished answer of AnswerMessage.
Bytes ProcessMessage(ByteView request, const ClassRegistry& registry, const ReaderOptions& options,
                     const MessageHandler& handle, const BinaryMessage::Judge& judge = {});

}  // namespace vex::rpc
