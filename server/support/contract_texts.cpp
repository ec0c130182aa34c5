/*
 * Maps contract enumerations to a display text or to a follow-up status with plain switches.
 */
#include "server/support/contract_texts.h"

#include <stdexcept>

namespace vex {

using contract::TMessageAction;
using contract::TMessageStatus;
using contract::TModuleCode;

std::string ModuleCodeToStr(TModuleCode module) {
  switch (module) {
    case TModuleCode::modAdmin: return "Server Admin";
    case TModuleCode::modSOAP: return "SOAP Developer";
    case TModuleCode::modMonitor: return "Monitor";
    case TModuleCode::modReportLoom: return "Report Loom";
    case TModuleCode::modCalendar: return "Calendar";
    case TModuleCode::modHelpDesk: return "Help Desk";
    case TModuleCode::modInventory: return "Inventory";
    // Any value outside the seven named codes, such as one cast from an integer, takes this text
    // instead of an exception.
    default: return "Invalid module code";
  }
}

TMessageStatus MessageActionToStatus(TMessageAction action) {
  switch (action) {
    case TMessageAction::MESSAGE_ACTION_REPLY: return TMessageStatus::MESSAGE_STATUS_REPLIED;
    case TMessageAction::MESSAGE_ACTION_FORWARD: return TMessageStatus::MESSAGE_STATUS_FORWARDED;
    case TMessageAction::MESSAGE_ACTION_RESEND: return TMessageStatus::MESSAGE_STATUS_RESENT;
    // Unlike ModuleCodeToStr, there is no default result here, so callers must catch the exception
    // for other actions.
    default: throw std::invalid_argument("No message status associated with this action");
  }
}

}  // namespace vex
