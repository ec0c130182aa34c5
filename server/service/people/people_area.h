// The people area's operations beyond the generic ones its declarations list as rows, one class
// per family, which the service object derives from as one.
#pragma once

#include "server/service/people/calendar_area.h"
#include "server/service/people/contacts_area.h"
#include "server/service/people/projects_area.h"
#include "server/service/people/tasks_area.h"

namespace vex::service {

class PeopleArea : public ContactsArea, public ProjectsArea, public TasksArea, public CalendarArea {};

}  // namespace vex::service
