/*
 * Registers, under each item-type key, the callables the desk uses to open, create, merge or
 * create-for-an-item the contact, organisation, project, task and appointment windows. Each
 * callable captures the desk by reference, so the desk must outlive the registrations.
 */
#include "client/helpdesk/people/people_windows.h"

#include <memory>

#include "client/helpdesk/people/appointment_period.h"
#include "client/helpdesk/people/appointment_window.h"
#include "client/helpdesk/people/contact_type_dialog.h"
#include "client/helpdesk/people/contact_window.h"
#include "client/helpdesk/people/organization_merge.h"
#include "client/helpdesk/people/organization_window.h"
#include "client/helpdesk/people/project_window.h"
#include "client/helpdesk/people/task_window.h"

namespace vex::client {

void RegisterPeopleWindows(Desk& desk) {
  // The Contact Wizard offers the kind chosen last, for the desk's run.
  auto last_kind = std::make_shared<int>(ContactTypeDialog::kContact);
  desk.openers.Register("qmContacts", {.open = [&desk](std::int32_t id) { ContactWindow::Open(desk, id); },
                                       .create = [&desk, last_kind] {
                                         // Cancel creates nothing; the wizard's answer picks
                                         // either a contact window or an organisation window.
                                         switch (ContactTypeDialog::Execute(desk.access, *last_kind)) {
                                           case ContactTypeDialog::kContact: ContactWindow::CreateNew(desk); break;
                                           case ContactTypeDialog::kOrganization:
                                             OrganizationWindow::CreateNew(desk);
                                             break;
                                           case ContactTypeDialog::kCancelled: break;
                                         }
                                       }});
  desk.openers.Register("qmOrganizations",
                        {.open = [&desk](std::int32_t id) { OrganizationWindow::Open(desk, id); },
                         .create = [&desk] { OrganizationWindow::CreateNew(desk); },
                         .merge = [&desk](const std::vector<std::int32_t>& ids) { MergeOrganizations(desk, ids); }});
  desk.openers.Register("qmProjects", {.open = [&desk](std::int32_t id) { ProjectWindow::Open(desk, id); },
                                       .create = [&desk] { ProjectWindow::CreateNew(desk); }});
  desk.openers.Register("qmTasks", {.open = [&desk](std::int32_t id) { TaskWindow::Open(desk, id); },
                                    .create = [&desk] { TaskWindow::CreateWithReferences(desk); },
                                    .create_for = [&desk](const ItemLink& about) {
                                      // The references built by ReferencesOf are a temporary that
                                      // lives until this call returns.
                                      TaskWindow::CreateWithReferences(desk, ReferencesOf(about).get());
                                    }});
  desk.openers.Register("qmAppointments",
                        {.open = [&desk](std::int32_t id) { AppointmentWindow::Open(desk, id); },
                         .create = [&desk] {
                           const ListSelections& chosen = desk.lists.selections;
                           // Uses the calendar's selected slot when there is one, where a zero
                           // slot means none, and otherwise the selected date. The current time to
                           // the minute is passed alongside, and CalendarPeriod turns these into
                           // the start and end.
                           const Period period = CalendarPeriod(
                               chosen.calendar_slot != 0 ? std::optional(ToQDateTime(lib::DateTime{chosen.calendar_slot}))
                                                         : std::nullopt,
                               ToQDateTime(lib::DateTime{chosen.calendar_date}).date(), NowToTheMinute());
                           AppointmentWindow::CreateForPeriod(desk, period.start, period.end);
                         },
                         .create_for_period = [&desk](const QDateTime& start, const QDateTime& end) {
                           // A period given by the caller is used as it is.
                           AppointmentWindow::CreateForPeriod(desk, start, end);
                         }});
}

}  // namespace vex::client
