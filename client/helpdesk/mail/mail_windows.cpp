/*
 * Registers how the desk opens and creates stored messages: an id opens the message window, and a
 * new message starts the composer, empty or for a help call.
 */
#include "client/helpdesk/mail/mail_windows.h"

#include "client/helpdesk/mail/composer_window.h"
#include "client/helpdesk/mail/message_window.h"

namespace vex::client {

void RegisterMailWindows(Desk& desk) {
  desk.openers.Register(
      "qmMessages",
      {.open = [&desk](std::int32_t id) { MessageWindow::Open(desk, id); },
       .create = [&desk] { ComposerWindow::NewMessage(desk, {}, {}); },
       .create_for =
           [&desk](const ItemLink& about) {
             // Only a link to a help call passes its id on as the call number; any other item
             // gives none.
             ComposerWindow::NewMessage(desk, about.item_type == "qmHelpcalls" ? QString::number(about.id) : QString(),
                                        {});
           }});
}

}  // namespace vex::client
