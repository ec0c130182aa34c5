// Texts and mappings of contract enumerations that only the server needs.
#pragma once

#include <string>

#include "vexlib/enums.h"

namespace vex {

// "Server Admin", "SOAP Developer", "Monitor", "Report Loom", "Calendar", "Help Desk",
// "Inventory"; "Invalid module code" for any other code.
std::string ModuleCodeToStr(contract::TModuleCode module);

// The status a reply, forward or resend leaves on the message it answers. Throws
// std::invalid_argument "No message status associated with this action" for other actions.
contract::TMessageStatus MessageActionToStatus(contract::TMessageAction action);

}  // namespace vex
