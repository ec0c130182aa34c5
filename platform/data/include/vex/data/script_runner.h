// Runs the embedded schema scripts: comments removed, batch after batch in script order, each
// failing batch written to the event log, the run going on after a failure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vex/data/connection.h"

namespace vex::data {

// One entry of the server's event log.
using EventLog = std::function<void(const std::string& entry)>;
// The script of that name, or nothing when there is none.
using ScriptSource = std::function<std::optional<std::string>(std::string_view name)>;

// The named script without comments; raises DataError "Could not find sql script resource "
// + name, or "Invalid SQL - unable to parse SQL Script" for an unterminated block comment.
std::string LoadSqlScript(const ScriptSource& scripts, std::string_view name);

// Logs the whole script as one entry, then runs its batches; true when every batch ran.
bool RunScript(Connection& connection, const ScriptSource& scripts, std::string_view name,
               const EventLog& log);

}  // namespace vex::data
