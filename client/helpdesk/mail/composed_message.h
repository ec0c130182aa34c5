// A message as the composer sends it: addresses, subject, body, the help call it belongs to, the
// send option and action, and the attachments with the names they are sent under: local files, or
// files the server holds (those of a forwarded or resent message, or of a draft). The files are
// read when the message is sent, so a send tried again reads them again.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

struct ComposedAttachment {
  QString local_path;   // empty for a file the server holds
  QString name;         // as the recipient sees it
  QString stored_name;  // the file the server holds, read from it when the message is sent
};

struct ComposedMessage {
  QString to;
  QString cc;
  QString bcc;
  QString subject;
  QString body;
  bool html = true;
  int priority = 2;
  QString call_number;
  contract::TSendOption option = contract::TSendOption::sopAwaitResponse;
  contract::TMessageAction action = contract::TMessageAction::MESSAGE_ACTION_QUEUE;
  std::optional<std::int32_t> old_message;
  std::vector<ComposedAttachment> attachments;
};

// One SendMessage call, after the server's files were read from it; false when the result check
// refused. A file that cannot be read, or one the server no longer holds, raises
// std::runtime_error naming it, and nothing is sent.
bool SendComposedMessage(ServerAccess& access, const ResultCheck& check, const ComposedMessage& message);

}  // namespace vex::client
