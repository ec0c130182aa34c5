// The mail area's declarations: the mail the help desk sends and collects.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

AreaDeclarations MailDeclarations();

}  // namespace vex::service
