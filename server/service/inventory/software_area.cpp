#include "server/schema/procedures.h"
#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/index_probes.h"
#include "server/service/inventory/inventory_area.h"
#include "server/service/inventory/product_catalogue.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TResultCode;

namespace {

constexpr lib::ModuleSet kInventoryOnly = modules::Bit(contract::TModuleCode::modInventory);

}  // namespace

// A product of that name without version or publisher, as an audit would find or make it.
TResultCode InventoryArea::QuickCreateProduct(const std::string& aAuthenticationCode, const std::string& ADescription,
                                              std::int32_t& aId) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, kInventoryOnly);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  data::RefuseTooLong(Context().Environment().Schema().GetDataset("Software"), {{"Product", ADescription}});
  contract::TSoftwareInstall product;
  product.Description = ADescription;
  data::RunInTransaction(Context().Db(), [&](data::Connection& db) {
    inventory::ProbeIndexesUntilCommit(db);
    inventory::WrittenTables written;
    aId = inventory::FindOrCreateProducts(db, {&product}, written).front().id;
  });
  return result;
}

// Each product is folded on its own: a failing or refused merge leaves the earlier ones done.
TResultCode InventoryArea::MergeSoftware(const std::string& aAuthenticationCode, const contract::TIds* aIds,
                                         std::int32_t aMergeId) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, kInventoryOnly);
  if (result != TResultCode::VEX_RESULT_OK || aIds == nullptr) return result;
  for (std::int32_t i = 0; i < aIds->Count(); ++i)
    schema::qm_MergeSoftware(Context().Db(), aIds->GetItem(i), aMergeId).RaiseIfRefused();
  return result;
}

}  // namespace vex::service
