// Commands of projects, tasks, appointments and references.
#include "server/service/people/people_declarations.h"

namespace vex::service {

namespace {

using enum CommandPattern;

constexpr CommandRow kCalendar[] = {
    {"Insert_Projects", kInsert, "qmProjects", "OwnerId IsPublic ProjectName Deadline"},
    {"Update_Projects", kUpdate, "qmProjects", "IsPublic ProjectName Deadline"},
    {"Delete_Projects", kArchive, "qmProjects", ""},
    {"Insert_ProjectTasks", kInsert, "qmTasks",
     "OwnerId AssignedToId Description ProjectId Priority StartDate DueDate Completed EndDate EstimatedCost Notes "
     "Scheduled Revised ElapsedTime"},
    {"Update_ProjectTasks", kUpdate, "qmTasks",
     "OwnerId AssignedToId Description ProjectId Priority StartDate DueDate Completed EndDate EstimatedCost Notes "
     "Scheduled Revised ElapsedTime"},
    {"Delete_ProjectTasks", kArchive, "qmTasks", ""},
    {"Insert_Tasks", kInsert, "qmTasks",
     "OwnerId IsPublic InheritsPermissions AssignedToId Description ProjectId Priority StartDate DueDate Completed "
     "EndDate EstimatedCost Notes Scheduled Revised ElapsedTime"},
    {"Update_Tasks", kUpdate, "qmTasks",
     "IsPublic InheritsPermissions AssignedToId Description ProjectId Priority StartDate DueDate Completed "
     "EndDate EstimatedCost Notes Scheduled Revised ElapsedTime"},
    {"Delete_Tasks", kArchive, "qmTasks", ""},
    {"Insert_Appointments", kInsert, "qmAppointments",
     "OwnerId Description Location StartDate EndDate Reminder Notice Notes"},
    {"Update_Appointments", kUpdate, "qmAppointments", "Description Location StartDate EndDate Reminder Notice Notes"},
    {"Delete_Appointments", kArchive, "qmAppointments", ""},
    {"Insert_References", kInsert, "qmReferences", "ItemId ItemType RefId RefType"},
    {"Delete_References", kDelete, "qmReferences", ""},
};

}  // namespace

std::span<const CommandRow> CalendarCommands() { return kCalendar; }

}  // namespace vex::service
