// The server's refusals of a change in the program's language: a record another user changed,
// deleted, or merged away since it was read. The server writes them in English, from the
// sentences of vex/data/field_update.h; any other message stays as the server wrote it.
#pragma once

#include <QString>
#include <string>

namespace vex::client {

QString RefusalText(const std::string& message);

}  // namespace vex::client
