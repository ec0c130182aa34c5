#include "server/service/mail/mail_declarations.h"

namespace vex::service {

// Nothing is declared yet: the mail operations join here.
AreaDeclarations MailDeclarations() { return {}; }

}  // namespace vex::service
