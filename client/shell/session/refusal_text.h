// The server's refusals of a change in the program's language: a record another user changed,
// deleted, or merged away since it was read, and what became of the help call a number names (a
// merge of a call merged away meanwhile). The server writes them in English, from the sentences
// of vex/data/field_update.h and vex/lib/helpcall_texts.h; any other message stays as the server
// wrote it.
#pragma once

#include <QString>
#include <string>

namespace vex::client {

QString RefusalText(const std::string& message);

}  // namespace vex::client
