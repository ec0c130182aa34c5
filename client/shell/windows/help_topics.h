// Help topics are HTML files shipped with the client, one folder per language under "help".
#pragma once

#include <QString>

#include "client/shell/session/server_access.h"

namespace vex::client {

// The file of the topic in the client's language; empty when the client has none.
QString HelpTopicFile(const ServerAccess& access, const QString& topic);

// Opens the topic in the desktop's viewer; nothing happens for a topic without a file.
void ShowHelpTopic(const ServerAccess& access, const QString& topic);

}  // namespace vex::client
