// The contact, organisation, project, task and appointment windows on the desk: their openers
// by item type, the New Contact command's Contact Wizard, a new task for an item, an
// appointment for a calendar slot and the merge of organisations.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

// "qmContacts": open, new (the Contact Wizard chooses a contact or an organisation);
// "qmOrganizations": open, new, merge; "qmProjects": open, new; "qmTasks": open, new, new for an
// item (related both ways); "qmAppointments": open, new (now for 30 minutes), new for a period.
void RegisterPeopleWindows(Desk& desk);

}  // namespace vex::client
