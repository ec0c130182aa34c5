/*
 * Finds or makes organisations by description in one SQL statement and sets one kind flag on each.
 * Descriptions are reduced to distinct names in a positional array. The statement resolves each
 * name by alias, then by description, inserts the missing ones with ids drawn from the table's
 * sequence, and sets the flag on those found. It returns ordinal and id pairs, which are mapped
 * back to the caller's order.
 */
#include "server/service/core/quick_organization.h"

#include <map>

#include "vex/data/array_parameter.h"
#include "vex/data/errors.h"

namespace vex::service {
namespace {

using contract::TOrganizationFilter;

// The column name is spliced into the SQL text, so only these fixed names ever reach it.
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
  return QuickOrganizations(db, {std::string(description)}, kind).front();
}

std::vector<std::int32_t> QuickOrganizations(data::Connection& db, const std::vector<std::string>& descriptions,
                                             TOrganizationFilter kind) {
  const std::string column = KindColumn(kind);
  // KindColumn runs first, so ogtAll is raised even for an empty list.
  if (descriptions.empty()) return {};
  std::map<std::string, std::size_t> distinct;
  std::vector<data::Value> names;
  for (const std::string& description : descriptions)
    if (distinct.try_emplace(description, names.size()).second) names.emplace_back(description);
  // An alias's description is compared without regard to case, an organisation's as it is.
  const data::QueryResult found = db.Execute(
      "WITH p AS (SELECT * FROM unnest($1::text[]) WITH ORDINALITY AS p(Name, Ordinal)),"
      " f AS (SELECT p.*, coalesce((SELECT a.ItemId FROM qmAliases a JOIN qmOrganizations o ON o.Id = a.ItemId"
      " WHERE a.AliasType = 'qmOrganizations' AND a.AliasDescription = p.Name::citext AND o.IsArchived = 0"
      " ORDER BY a.Id LIMIT 1), (SELECT o.Id FROM qmOrganizations o WHERE o.IsArchived = 0 AND o.Description = p.Name"
      " ORDER BY o.Id LIMIT 1)) AS Id FROM p),"
      " made AS (SELECT Ordinal, Name, nextval((SELECT pg_get_serial_sequence('qmOrganizations', 'id')::regclass))"
      " AS NewId FROM f WHERE Id IS NULL),"
      " i AS (INSERT INTO qmOrganizations (Id, Description, " + column + ") OVERRIDING SYSTEM VALUE"
      " SELECT NewId, Name, 1 FROM made),"
      " u AS (UPDATE qmOrganizations SET " + column + " = 1 WHERE Id IN (SELECT Id FROM f) AND " + column + " = 0)"
      " SELECT Ordinal, Id FROM f WHERE Id IS NOT NULL UNION ALL SELECT Ordinal, NewId FROM made",
      {data::ArrayParameter(names)});
  // WITH ORDINALITY counts from 1. For example, {"A","B","A"} gives names {"A","B"} and rows (1,
  // idA) and (2, idB), so by_name is {idA, idB} and the answer is {idA, idB, idA}.
  std::vector<std::int32_t> by_name(names.size());
  for (int r = 0; r < found.RowCount(); ++r)
    by_name[std::stoul(std::string(found.Text(r, 0))) - 1] = std::stoi(std::string(found.Text(r, 1)));
  std::vector<std::int32_t> ids;
  ids.reserve(descriptions.size());
  for (const std::string& description : descriptions) ids.push_back(by_name[distinct.at(description)]);
  return ids;
}

}  // namespace vex::service
