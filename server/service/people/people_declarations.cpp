#include "server/service/people/people_declarations.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"

namespace vex::service {
namespace {

using enum DataOperationKind;
using namespace modules;

constexpr DataOperationRow kOperations[] = {
    {"EWFDeleteAppointments", kDeleteOwned, {}, {}, "Delete_Appointments", "qmAppointments"},
    {"EWFDeleteProjects", kDeleteOwned, {}, {}, "Delete_Projects", "qmProjects"},
    {"EWFDeleteTasks", kDeleteOwned, {}, {}, "Delete_Tasks", "qmTasks"},
    {"EWFDeleteOrganizations", kDeleteById, kCalendar, {}, "Delete_Organizations"},
    {"GetContactDA", kRow, kCalendar, "Contacts", {}, "qmContacts"},
    {"GetAppointmentDA", kRow, kCalendar, "Appointments", {}, "qmAppointments"},
    {"GetProjectDA", kRow, kCalendar, "Projects", {}, "qmProjects"},
    {"GetTaskDA", kRow, kCalendar, "Tasks", {}, "qmTasks"},
    {"GetOrganization", kRow, kCalendar, "Organizations"},
    {"UpdateAppointmentsDA", kApplyDelta, kCalendar},
    {"UpdateContactsEx", kApplyDelta, kCalendar},
    {"UpdateProjectSummary", kApplyDelta, kCalendar},
    {"UpdateTaskSummary", kApplyDelta, kCalendar},
};

// The contact of a user is his profile: only he or an administrator changes or archives it.
bool MayChangeContact(data::ChangeContext& change) {
  if (change.Kind() == data::ChangeKind::kInsert) return true;
  ServiceContext& service = ServiceOf(change);
  const std::int32_t id = change.OldValue("Id").AsInt32();
  if (id == service.user_id || lib::HasAnyModule(service.access, kAdmin)) return true;
  return service.Db().Execute("SELECT 1 FROM qmUserConfigs WHERE ProfileId = $1", {id}).RowCount() == 0;
}

}  // namespace

void RegisterPeopleHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("ProcessContactChange", [](data::ChangeContext& change) {
    if (!RefuseUnlessResultOK(change)) return;
    if (!MayChangeContact(change)) return change.Refuse(std::string(kInsufficientAccess));
    SetOwnerOnInsert(change);
    FillBlankFileAs(change);
  });
  // A task of a project: new ones take the project saved earlier in the call; changing one
  // needs the right to change that task.
  handlers.AddBeforeChange("bizProjectTasksBeforeProcessChange", [](data::ChangeContext& change) {
    ServiceContext& service = ServiceOf(change);
    if (service.LastResultOK() && change.Kind() != data::ChangeKind::kInsert) {
      service.last_result = CheckUserItemAccess(service.Db(), service.user_id, change.OldValue("Id").AsInt32(),
                                                kItemWrite, "qmTasks");
    }
    if (!RefuseUnlessResultOK(change)) return;
    change.MapDeltaId("ProjectId", "qmProjects");
    SetOwnerOnInsert(change);
  });
}

AreaDeclarations PeopleDeclarations() {
  return {{PeopleDatasets(), CalendarDatasets()}, {PeopleCommands(), CalendarCommands()}, kOperations,
          RegisterPeopleHandlers};
}

}  // namespace vex::service
