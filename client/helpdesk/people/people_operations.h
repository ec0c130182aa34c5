// The server calls behind the family's record windows: each kind's read by id and its update of
// the item with its details in one call.
#pragma once

#include "client/shell/session/record_item.h"

namespace vex::client {

// A contact with the machines that name it as their customer.
RecordOperations ContactOperations();
RecordOperations OrganizationOperations();
// A project with its tasks, as many as `activity` lets through at each read, and its shares.
RecordOperations ProjectOperations(const contract::TActivityFilter& activity);
// A task with its references and shares.
RecordOperations TaskOperations();
RecordOperations AppointmentOperations();

}  // namespace vex::client
