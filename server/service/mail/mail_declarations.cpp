#include "server/service/mail/mail_declarations.h"

namespace vex::service {

// Empty: every mail operation is an override of the area's classes (MailArea, MessageArea) over
// the help desk's message and folder datasets, so the area adds no dataset, command, generic
// operation or handler of its own.
AreaDeclarations MailDeclarations() { return {}; }

}  // namespace vex::service
