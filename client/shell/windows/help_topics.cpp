#include "client/shell/windows/help_topics.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "client/shell/windows/language.h"

namespace vex::client {

QString HelpTopicFile(const ServerAccess& access, const QString& topic) {
  const QString folder = access.Language() == kFrench ? "help/fr/" : "help/en/";
  const QString file = QString::fromStdString(access.ProgramFolder()) + folder + topic + ".html";
  return QFileInfo::exists(file) ? file : QString();
}

void ShowHelpTopic(const ServerAccess& access, const QString& topic) {
  const QString file = HelpTopicFile(access, topic);
  if (!file.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace vex::client
