#include "server/service/inventory/product_catalogue.h"

#include <map>
#include <string>
#include <tuple>

#include "server/service/core/quick_organization.h"
#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/row_arrays.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TSoftwareInstall;
using data::Value;

// Per key, through its index whatever the table's size: an alias of the installation first, then
// the product of that name and version with the alias-resolved publisher, the lowest id first.
constexpr std::string_view kFindProducts =
    " LEFT JOIN LATERAL (SELECT Id, Rank FROM ("
    " SELECT 0 AS Rank, sa.Id AS Sort, sa.ItemId AS Id FROM qmSoftwareAliases sa JOIN qmSoftware s ON s.Id = sa.ItemId"
    " WHERE sa.AliasType = 'qmSoftware' AND sa.Product = k.Product AND sa.Version = k.Version"
    " AND sa.Publisher = k.Publisher AND s.IsArchived = 0"
    " UNION ALL SELECT 1, s.Id, s.Id FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId"
    " WHERE s.IsArchived = 0 AND s.Product = k.Product AND s.Version = k.Version"
    " AND CASE WHEN btrim(k.Publisher) = '' THEN s.PublisherId IS NULL ELSE o.Description = coalesce("
    "(SELECT ao.Description FROM qmAliases a JOIN qmOrganizations ao ON ao.Id = a.ItemId"
    " WHERE a.AliasType = 'qmOrganizations' AND a.AliasDescription = k.Publisher AND ao.IsArchived = 0"
    " ORDER BY a.Id LIMIT 1), k.Publisher::text) END"
    ") c ORDER BY Rank, Sort LIMIT 1) f ON true ORDER BY k.Ordinal";

// Rows that would find each other's product (name and version without regard to case, the same
// publisher) share one new product, made from the first of them, their leader. Answers each
// row's leader and each leader's new id, without a join that a wrong row estimate could slow.
// The rows are grouped by their lowered texts, which citext compares, lowering them once each.
std::string MakeProducts(const RowArrays& rows) {
  return "WITH u AS (SELECT k.*, first_value(Ordinal) OVER (PARTITION BY lower(Product::text), lower(Version::text),"
         " coalesce(PublisherId, 0)"
         " ORDER BY Ordinal) AS Leader FROM " +
         rows.Unnest("k") +
         "),"
         " made AS (SELECT Ordinal, Product, Version, PublisherId, HelpLink, " +
         NewIdOf("qmSoftware") +
         " AS NewId FROM u WHERE Ordinal = Leader),"
         " w AS (INSERT INTO qmSoftware (Id, Product, PublisherId, HelpLink, Version, Platform) OVERRIDING SYSTEM VALUE"
         " SELECT NewId, Product, PublisherId, HelpLink, Version, 'Windows' FROM made)"
         " SELECT Ordinal, Leader, NULL::int FROM u UNION ALL SELECT Ordinal, Ordinal, NewId FROM made";
}

using Key = std::tuple<std::string, std::string, std::string>;  // name, version, publisher as posted

}  // namespace

std::vector<FoundProduct> FindOrCreateProducts(data::Connection& db,
                                               const std::vector<const TSoftwareInstall*>& installs,
                                               WrittenTables& written) {
  // Installations with the same key share its look-up.
  std::map<Key, std::size_t> key_index;
  std::vector<const TSoftwareInstall*> firsts;
  std::vector<std::size_t> key_of;
  key_of.reserve(installs.size());
  for (const TSoftwareInstall* install : installs) {
    const auto [at, added] =
        key_index.try_emplace({install->Description, install->SpecificVersion, install->Publisher}, firsts.size());
    if (added) firsts.push_back(install);
    key_of.push_back(at->second);
  }
  RowArrays keys({{"Product", "citext"}, {"Version", "citext"}, {"Publisher", "citext"}}, firsts.size());
  for (const TSoftwareInstall* first : firsts) keys.Add({first->Description, first->SpecificVersion, first->Publisher});
  const data::QueryResult found =
      db.Execute("SELECT f.Id, f.Rank FROM " + keys.Unnest("k") + std::string(kFindProducts), keys.Parameters());
  std::vector<FoundProduct> products(firsts.size());
  std::vector<std::size_t> missing;
  for (std::size_t k = 0; k < firsts.size(); ++k) {
    if (found.IsNull(static_cast<int>(k), 0))
      missing.push_back(k);
    else
      products[k] = {ParseId(found.Text(static_cast<int>(k), 0)), found.Text(static_cast<int>(k), 1) == "0"};
  }
  if (!missing.empty()) {
    std::vector<std::string> publishers;
    for (const std::size_t k : missing)
      if (!lib::IsBlank(firsts[k]->Publisher)) publishers.push_back(firsts[k]->Publisher);
    const std::vector<std::int32_t> organizations =
        QuickOrganizations(db, publishers, contract::TOrganizationFilter::ogtPublisher);
    RowArrays rows({{"Product", "citext"}, {"Version", "citext"}, {"PublisherId", "int"}, {"HelpLink", "text"}},
                   missing.size());
    std::size_t next_organization = 0;
    for (const std::size_t k : missing) {
      const TSoftwareInstall& first = *firsts[k];
      const Value publisher = lib::IsBlank(first.Publisher) ? Value() : Value(organizations[next_organization++]);
      rows.Add({first.Description, first.SpecificVersion, publisher, first.HelpLink});
    }
    const data::QueryResult made = db.Execute(MakeProducts(rows), rows.Parameters());
    std::map<std::int64_t, std::int64_t> leader_of;  // by the rows' ordinals, from 1
    std::map<std::int64_t, std::int32_t> new_ids;    // by the leaders' ordinals
    for (int r = 0; r < made.RowCount(); ++r) {
      const std::int64_t ordinal = ParseId(made.Text(r, 0));
      if (made.IsNull(r, 2))
        leader_of[ordinal] = ParseId(made.Text(r, 1));
      else
        new_ids[ordinal] = ParseId(made.Text(r, 2));
    }
    for (std::size_t m = 0; m < missing.size(); ++m)
      products[missing[m]] = {new_ids.at(leader_of.at(static_cast<std::int64_t>(m + 1))), false};
    written.Add("qmSoftware");
  }
  std::vector<FoundProduct> answer;
  answer.reserve(installs.size());
  for (const std::size_t k : key_of) answer.push_back(products[k]);
  return answer;
}

}  // namespace vex::service::inventory
