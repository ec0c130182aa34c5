/*
 * Gathers each attachment's bytes, read from a local file or fetched from the server, into one
 * attachment list, then makes a single SendMessage call with the signed-in user as sender.
 */
#include "client/helpdesk/mail/composed_message.h"

#include <QFile>

namespace vex::client {

namespace {

// The bytes of a file the server holds; false when the result check refused.
bool ReadStoredFile(ServerAccess& access, const ResultCheck& check, const ComposedAttachment& attachment,
                    std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<rpc::Binary> file;
  const contract::TResultCode code = access.Service().GetAttachment(access.Token(), attachment.stored_name.toStdString(), file);
  // The server answers so for a file it no longer holds.
  if (code == contract::TResultCode::VEX_RESULT_ERROR)
    throw std::runtime_error(
        Text("Composer", "The attachment %1 is no longer on the server: remove it and send again.").arg(attachment.name).toStdString());
  // A refusal here stops the whole send before SendMessage is called.
  if (!check(code)) return false;
  // When the answer holds no file, the bytes stay empty and the attachment is sent empty.
  if (file) bytes = std::move(file->data);
  return true;
}

void ReadLocalFile(const ComposedAttachment& attachment, std::vector<std::uint8_t>& bytes) {
  QFile file(attachment.local_path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        Text("Composer", "The file %1 cannot be read: %2").arg(attachment.local_path, file.errorString()).toStdString());
  // The whole file is read into memory at once.
  const QByteArray read = file.readAll();
  bytes.assign(read.begin(), read.end());
}

}  // namespace

bool SendComposedMessage(ServerAccess& access, const ResultCheck& check, const ComposedMessage& message) {
  contract::TMessageAttachments attachments;
  for (const ComposedAttachment& attachment : message.attachments) {
    // Elements are added in the order of the composer's list, each under the name the recipient
    // sees.
    contract::TMessageAttachment& element = attachments.Add();
    element.FileName = attachment.name.toStdString();
    if (attachment.stored_name.isEmpty())
      ReadLocalFile(attachment, element.Attachment->data);
    else if (!ReadStoredFile(access, check, attachment, element.Attachment->data))
      return false;
  }
  // The sender's name and address come from the signed-in user, not from the message.
  const contract::TUser& user = access.CurrentUser();
  // The old message number goes as decimal text, or as an empty string when there is none.
  const contract::TResultCode code = access.Service().SendMessage(
      access.Token(), message.to.toStdString(), message.cc.toStdString(), message.bcc.toStdString(), user.FileAs,
      user.Email, message.priority, message.subject.toStdString(), message.body.toStdString(),
      message.call_number.toStdString(), message.option, &attachments,
      message.old_message ? std::to_string(*message.old_message) : std::string(), message.action, message.html);
  return check(code);
}

}  // namespace vex::client
