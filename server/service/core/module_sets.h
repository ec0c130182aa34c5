// The module sets that operations require (ModuleSet bit n stands for module code n).
#pragma once

#include "vex/lib/module_rights.h"
#include "vexlib/enums.h"

namespace vex::service::modules {

// Each set is a mask with bit n for module code n, and a set of several modules is their bits
// or-ed together, as kAdminReports is kAdmin | kReports.
constexpr lib::ModuleSet Bit(contract::TModuleCode code) { return lib::ModuleSet(1u << static_cast<unsigned>(code)); }

// No bit set, so an operation given this set asks for no module at all.
constexpr lib::ModuleSet kAnySession = 0;
constexpr lib::ModuleSet kAdmin = Bit(contract::TModuleCode::modAdmin);
constexpr lib::ModuleSet kReports = Bit(contract::TModuleCode::modReportLoom);
constexpr lib::ModuleSet kAdminReports = kAdmin | kReports;
constexpr lib::ModuleSet kCalendar = Bit(contract::TModuleCode::modCalendar);
constexpr lib::ModuleSet kHelpDesk = Bit(contract::TModuleCode::modHelpDesk);
constexpr lib::ModuleSet kCalendarHelpDesk = kCalendar | kHelpDesk;
// kInventory holds both the monitor and the inventory bits, while kHelpDeskInventory holds
// inventory without monitor.
constexpr lib::ModuleSet kInventory = Bit(contract::TModuleCode::modMonitor) | Bit(contract::TModuleCode::modInventory);
constexpr lib::ModuleSet kHelpDeskInventory = kHelpDesk | Bit(contract::TModuleCode::modInventory);
constexpr lib::ModuleSet kCustomers = kInventory | kHelpDesk;

}  // namespace vex::service::modules
