// Commands of projects, tasks, appointments and references.
#include "server/service/people/people_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

// Each row gives a command name, its pattern, its table and a space-separated field list.
// ProjectTasks and Tasks both write qmTasks, with Tasks taking two more fields; Delete_References
// lists no fields.
constexpr CommandRow kCalendarCommands[] = {
    {"Projects", kEditArchive, "qmProjects", "OwnerId | IsPublic ProjectName Deadline"},
    {"ProjectTasks", kEditArchive, "qmTasks",
     "OwnerId AssignedToId Description ProjectId Priority StartDate DueDate Completed EndDate "
     "EstimatedCost Notes Scheduled Revised ElapsedTime"},
    {"Tasks", kEditArchive, "qmTasks",
     "OwnerId | IsPublic InheritsPermissions AssignedToId Description ProjectId Priority StartDate DueDate "
     "Completed EndDate EstimatedCost Notes Scheduled Revised ElapsedTime"},
    {"Appointments", kEditArchive, "qmAppointments",
     "OwnerId | Description Location StartDate EndDate Reminder Notice Notes"},
    {"Insert_References", kInsert, "qmReferences", "ItemId ItemType RefId RefType"},
    {"Delete_References", kDelete, "qmReferences", ""},
};

}  // namespace

// The array has static storage, so the span returned over it stays valid for the whole program.
std::span<const CommandRow> CalendarCommands() { return kCalendarCommands; }

}  // namespace vex::service
