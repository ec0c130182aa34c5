#include "server/service/reports/reports_declarations.h"

namespace vex::service {

AreaDeclarations ReportsDeclarations() { return {{ReportDatasets()}, {ReportCommands()}}; }

}  // namespace vex::service
