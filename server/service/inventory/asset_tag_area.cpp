#include "server/service/inventory/inventory_area.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

namespace {

// "Tag" compares as the text it holds, so prefix plus number is the tag of that number.
std::string TagOf(const std::string& prefix, std::int64_t number) { return prefix + std::to_string(number); }

}  // namespace

// Tokenless: it tells only whether tags are taken. The asset's own number is tried first, then
// the number of the row holding that tag, then the numbers from the row count up; among the
// row count plus one numbers from there one is free, so two statements settle it.
std::string InventoryArea::GetAssetTag(contract::TAssetTagType aAssetType, std::int32_t aAssetId) {
  ServiceContext& context = Context();
  const bool part = aAssetType == contract::TAssetTagType::attPart;
  const std::string prefix =
      setting::ReadSetting(context.Settings(), part ? setting::kPartTagPrefix : setting::kMachineTagPrefix);
  // Table names from this fixed pair only.
  const std::string table = part ? "qmPNPDevices" : "qmMachines";
  const std::string own = TagOf(prefix, aAssetId);
  const data::QueryResult holder =
      context.Db().Execute("SELECT (SELECT a.Id FROM " + table +
                               " a WHERE a.Tag = $1 ORDER BY a.Id LIMIT 1), (SELECT count(Id) FROM " + table + ")",
                           {own});
  if (holder.IsNull(0, 0)) return own;
  const std::string holders = TagOf(prefix, std::stoll(std::string(holder.Text(0, 0))));
  const std::int64_t rows = std::stoll(std::string(holder.Text(0, 1)));
  const data::QueryResult free =
      context.Db().Execute("SELECT NOT EXISTS (SELECT 1 FROM " + table +
                               " a WHERE a.Tag = $1), "
                               "(SELECT min(n) FROM generate_series($2::bigint, $2::bigint + $2::bigint) n "
                               "WHERE $3 || n::text NOT IN (SELECT a.Tag FROM " +
                               table + " a WHERE a.Tag IS NOT NULL))",
                           {holders, rows, prefix});
  if (free.Text(0, 0) == "t") return holders;
  return TagOf(prefix, std::stoll(std::string(free.Text(0, 1))));
}

}  // namespace vex::service
