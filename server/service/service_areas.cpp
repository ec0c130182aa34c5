/*
 * Lists the six areas' declarations in a fixed order: ServiceAreas builds that list anew on each
 * call, DatasetTables and CommandTables concatenate each area's span lists in that order, and
 * RegisterServiceSchema adds the areas' schema in that order.
 */
#include "server/service/service_areas.h"

#include "server/service/core/core_declarations.h"
#include "server/service/helpdesk/helpdesk_declarations.h"
#include "server/service/inventory/inventory_declarations.h"
#include "server/service/mail/mail_declarations.h"
#include "server/service/people/people_declarations.h"
#include "server/service/reports/reports_declarations.h"

namespace vex::service {

ServiceDeclarations ServiceAreas() {
  return {CoreDeclarations(),     PeopleDeclarations(),    ReportsDeclarations(),
          HelpDeskDeclarations(), InventoryDeclarations(), MailDeclarations()};
}

namespace {

// Takes a pointer to the AreaDeclarations member to flatten, so one template serves datasets and
// commands alike.
template <class Row>
std::vector<std::span<const Row>> EveryArea(std::vector<std::span<const Row>> AreaDeclarations::*tables) {
  std::vector<std::span<const Row>> every;
  for (const AreaDeclarations& area : ServiceAreas()) every.insert(every.end(), (area.*tables).begin(), (area.*tables).end());
  return every;
}

}  // namespace

std::vector<std::span<const DatasetRow>> DatasetTables() { return EveryArea(&AreaDeclarations::datasets); }
std::vector<std::span<const CommandRow>> CommandTables() { return EveryArea(&AreaDeclarations::commands); }

void RegisterServiceSchema(data::Schema& schema) {
  for (const AreaDeclarations& area : ServiceAreas()) AddAreaSchema(schema, area);
}

}  // namespace vex::service
