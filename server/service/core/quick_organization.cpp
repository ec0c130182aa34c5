#include "server/service/core/quick_organization.h"

#include <string>

#include "vex/data/errors.h"

namespace vex::service {
namespace {

using contract::TOrganizationFilter;

std::string KindColumn(TOrganizationFilter kind) {
  switch (kind) {
    case TOrganizationFilter::ogtPublisher: return "IsPublisher";
    case TOrganizationFilter::ogtVendor: return "IsVendor";
    case TOrganizationFilter::ogtServiceProvider: return "IsServiceProvider";
    case TOrganizationFilter::ogtSite: return "IsManagedSite";
    case TOrganizationFilter::ogtAll: break;
  }
  throw data::DataError("InternalQuickCreateOrganization not yet implemented for ogtAll");
}

}  // namespace

std::int32_t QuickOrganization(data::Connection& db, std::string_view description, TOrganizationFilter kind) {
  const std::string column = KindColumn(kind);
  const std::string name(description);
  const data::QueryResult found = db.Execute(
      "SELECT coalesce((SELECT a.ItemId FROM qmAliases a JOIN qmOrganizations o ON o.Id = a.ItemId"
      " WHERE a.AliasType = 'qmOrganizations' AND a.AliasDescription = $1 AND o.IsArchived = 0 ORDER BY a.Id LIMIT 1),"
      " (SELECT Id FROM qmOrganizations WHERE IsArchived = 0 AND Description = $1 ORDER BY Id LIMIT 1))",
      {name});
  if (found.IsNull(0, 0)) {
    const data::QueryResult made =
        db.Execute("INSERT INTO qmOrganizations (Description, " + column + ") VALUES ($1, 1) RETURNING Id", {name});
    return std::stoi(std::string(made.Text(0, 0)));
  }
  const std::int32_t id = std::stoi(std::string(found.Text(0, 0)));
  db.Execute("UPDATE qmOrganizations SET " + column + " = 1 WHERE Id = $1 AND " + column + " = 0", {id});
  return id;
}

}  // namespace vex::service
