// What the windows of a logged-on desk share, made once after the logon: the lists with their
// speakers, the shared services, the window openers and the reference opener. The main window and
// every window family receive it; it outlives them all.
#pragma once

#include "client/shell/lists/desk_services.h"
#include "client/shell/lists/deskhub_lists.h"
#include "client/shell/lists/reference_openers.h"
#include "client/shell/lists/window_openers.h"

namespace vex::client {

class Desk {
 public:
  Desk(ServerAccess& access, const ResultCheck& check, Prompts& prompts);
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // Another user logged on: nothing the previous one was shown stays (lists, selections of his
  // records, the day's counters).
  void ForgetPreviousUser();

  ServerAccess& access;
  const ResultCheck& check;
  Prompts& prompts;
  DeskhubLists lists;
  DeskServices services;
  WindowOpeners openers;
  ReferenceOpeners references;
};

}  // namespace vex::client
