// The people area's declarations: contacts, organisations and customers, and the calendar's
// projects, tasks and appointments.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

std::span<const DatasetRow> PeopleDatasets();
std::span<const DatasetRow> CalendarDatasets();
std::span<const CommandRow> PeopleCommands();
std::span<const CommandRow> CalendarCommands();

void RegisterContactHandlers(data::HandlerRegistry& handlers);
void RegisterCalendarHandlers(data::HandlerRegistry& handlers);
void RegisterPeopleHandlers(data::HandlerRegistry& handlers);

AreaDeclarations PeopleDeclarations();

}  // namespace vex::service
