// What deleting messages takes with it: the server deletes a help call together with its only
// message (a call that mail opened), and the call's tasks with the call. Read before the question
// from each named call's activity, whose messages are those not deleted yet.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

struct DeletedMessage {
  std::int32_t id = 0;
  std::optional<std::int32_t> call;  // the help call it belongs to
};

struct CallGoing {
  std::int32_t id = 0;
  int tasks = 0;
};

// The help calls whose one message is among `messages`, each call's activity read once. A read the
// result check refused raises RefusalTold.
std::vector<CallGoing> CallsGoingWith(ServerAccess& access, const ResultCheck& check,
                                      const std::vector<DeletedMessage>& messages);

// The question's sentence about them, in the program's language; empty when none goes.
QString CallsGoingText(const std::vector<CallGoing>& calls);

}  // namespace vex::client
