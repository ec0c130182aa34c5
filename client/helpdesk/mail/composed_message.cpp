#include "client/helpdesk/mail/composed_message.h"

#include <QFile>

namespace vex::client {

bool SendComposedMessage(ServerAccess& access, const ResultCheck& check, const ComposedMessage& message) {
  contract::TMessageAttachments attachments;
  for (const ComposedAttachment& attachment : message.attachments) {
    QFile file(attachment.local_path);
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error(
          Text("Composer", "The file %1 cannot be read: %2").arg(attachment.local_path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    contract::TMessageAttachment& element = attachments.Add();
    element.FileName = attachment.name.toStdString();
    element.Attachment->data.assign(bytes.begin(), bytes.end());
  }
  const contract::TUser& user = access.CurrentUser();
  const contract::TResultCode code = access.Service().SendMessage(
      access.Token(), message.to.toStdString(), message.cc.toStdString(), message.bcc.toStdString(), user.FileAs,
      user.Email, message.priority, message.subject.toStdString(), message.body.toStdString(),
      message.call_number.toStdString(), message.option, &attachments,
      message.old_message ? std::to_string(*message.old_message) : std::string(), message.action, message.html);
  return check(code);
}

}  // namespace vex::client
