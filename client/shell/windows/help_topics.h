// Help topics: the windows name a topic; each topic belongs to the help page of its area (the
// main window, the help desk, people and calendar, inventory, administration), one page per
// language, built into the client and shown in its help window.
#pragma once

#include <QString>

#include "client/shell/session/server_access.h"

namespace vex::client {

// The page of the topic in the client's language ("qrc:/help/fr/inventory.html"); empty for a
// topic no page covers.
QString HelpTopicPage(const ServerAccess& access, const QString& topic);

// Whether the help window takes the keyboard: asked for, it does; shown by itself (the first
// start's overview), it leaves the window the user works in active.
enum class HelpFocus { kTake, kStayBehind };

// Shows the topic's page in the help window (one for the program); a topic without a page is
// told in a message.
void ShowHelpTopic(const ServerAccess& access, const QString& topic, HelpFocus focus = HelpFocus::kTake);

}  // namespace vex::client
