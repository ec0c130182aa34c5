/*
 * Gathers the people area's declarations into one AreaDeclarations value: the people and calendar
 * dataset tables, their command tables, a table of generic operations over appointments, projects,
 * tasks, organisations and contacts, and the function that registers their handlers. Each
 * operation row gives the call name, its kind and the module set it needs, then, where given, a
 * dataset, a command and an item table.
 */
#include "server/service/people/people_declarations.h"

#include "server/service/core/module_sets.h"

namespace vex::service {
namespace {

using enum DataOperationKind;
using namespace modules;

// Delete rows for owned items leave the module set empty and name the item table, while
// organisations are deleted by id under the calendar module; row reads that name an item table get
// a per-item check, those without one do not.
constexpr DataOperationRow kOperations[] = {
    {"EWFDeleteAppointments", kDeleteOwned, {}, {}, "Delete_Appointments", "qmAppointments"},
    {"EWFDeleteProjects", kDeleteOwned, {}, {}, "Delete_Projects", "qmProjects"},
    {"EWFDeleteTasks", kDeleteOwned, {}, {}, "Delete_Tasks", "qmTasks"},
    {"EWFDeleteOrganizations", kDeleteById, kCalendar, {}, "Delete_Organizations"},
    // Contacts are the desk's address book: whoever lists them reads each (no item check).
    {"GetContactDA", kRow, kCalendar, "Contacts"},
    {"GetAppointmentDA", kRow, kCalendar, "Appointments", {}, "qmAppointments"},
    {"GetProjectDA", kRow, kCalendar, "Projects", {}, "qmProjects"},
    {"GetTaskDA", kRow, kCalendar, "Tasks", {}, "qmTasks"},
    {"GetOrganization", kRow, kCalendar, "Organizations"},
    {"GetContactsAndOrgs", kFilteredList, kCalendar, "ContactsAndOrganizations"},
    {"UpdateAppointmentsDA", kApplyDelta, kCalendar},
    {"UpdateContactsEx", kApplyDelta, kCalendar},
    {"UpdateContactsAndOrganizations", kApplyDelta, kCalendar},
    {"UpdateProjectSummary", kApplyDelta, kCalendar},
    {"UpdateTaskSummary", kApplyDelta, kCalendar},
};

}  // namespace

// Contact handlers are registered before calendar handlers, and both go into the same registry.
void RegisterPeopleHandlers(data::HandlerRegistry& handlers) {
  RegisterContactHandlers(handlers);
  RegisterCalendarHandlers(handlers);
}

// In both the datasets and the commands, the people tables are paired with the calendar ones, in
// that order.
AreaDeclarations PeopleDeclarations() {
  return {{PeopleDatasets(), CalendarDatasets()}, {PeopleCommands(), CalendarCommands()}, kOperations,
          RegisterPeopleHandlers};
}

}  // namespace vex::service
