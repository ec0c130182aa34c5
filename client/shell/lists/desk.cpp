/*
 * Holds the shared parts of a logged-on desk. Members are built in declaration order, so lists
 * must stay declared before services, and openers before references, because the later ones take
 * the earlier.
 */
#include "client/shell/lists/desk.h"

namespace vex::client {

Desk::Desk(ServerAccess& access, const ResultCheck& check, Prompts& prompts)
    : access(access),
      check(check),
      prompts(prompts),
      lists(access, check),
      services(lists, access, check, prompts),
      openers(prompts),
      references(access, check, prompts, openers) {}

void Desk::ForgetPreviousUser() {
  lists.ForgetPreviousUser();
  services.ForgetToday();
  services.ForgetSystemInfo();
}

}  // namespace vex::client
