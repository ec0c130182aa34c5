/*
 * Checks a caller's rights to contacts, projects, tasks, report folders and the caller's own
 * profile, and writes their shares. Each item setter hands its module set and table to one helper.
 * The helper checks the session's access, then the caller's ownership where the kind needs it, and
 * then rewrites the item's shares in one transaction. UserItemAccess maps an item type to its
 * table and asks CheckUserItemAccess without any token.
 */
#include "server/service/core/shares_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/item_shares.h"
#include "server/service/core/module_sets.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TResultCode;

namespace {

// Checks run in a fixed order: session access first, then ownership. A caller lacking the module
// gets the access code even for an item it owns.
TResultCode SetItemShares(ServiceContext& context, const std::string& token, std::int32_t item, bool owner_only,
                          const contract::TShares* shares, lib::ModuleSet set, std::string_view table) {
  const TResultCode result = CheckAccess(context, token, set);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  if (owner_only) {
    const TResultCode owner = CheckItemOwner(context.Db(), context.user_id, item, table);
    if (owner != TResultCode::VEX_RESULT_OK) return owner;
  }
  // Both checks passed and no shares were sent: this is a successful check with no write.
  if (shares == nullptr) return TResultCode::VEX_RESULT_OK;
  // All share changes of the item are written in one transaction through the transaction's own
  // connection.
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    WriteItemShares(db, item, table, *shares, ShareChanges::kAll);
  });
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace

// Tokenless, as the contract fixes it; it answers only for the item kinds it maps.
TResultCode SharesArea::UserItemAccess(std::int32_t aUserId, std::int32_t aItemId, contract::TItemType aItemType,
                                       bool aReadOnly) {
  std::string_view table;
  switch (aItemType) {
    case contract::TItemType::itContact: table = "qmContacts"; break;
    case contract::TItemType::itProject: table = "qmProjects"; break;
    case contract::TItemType::itTask: table = "qmTasks"; break;
  }
  // Any item type other than contact, project or task leaves `table` empty and is denied here,
  // never looked up.
  if (table.empty()) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  // A read-only question asks for no right bits (0); a write question needs kItemWrite.
  return CheckUserItemAccess(Context().Db(), aUserId, aItemId, aReadOnly ? 0 : kItemWrite, table);
}

TResultCode SharesArea::SetContactShares(const std::string& t, std::int32_t id, const contract::TShares* shares) {
  return SetItemShares(Context(), t, id, true, shares, modules::kCalendar, "qmContacts");
}

TResultCode SharesArea::SetProjectShares(const std::string& t, std::int32_t id, const contract::TShares* shares) {
  return SetItemShares(Context(), t, id, true, shares, modules::kCalendar, "qmProjects");
}

TResultCode SharesArea::SetTaskShares(const std::string& t, std::int32_t id, const contract::TShares* shares) {
  return SetItemShares(Context(), t, id, true, shares, modules::kCalendar, "qmTasks");
}

TResultCode SharesArea::SetReportFolderShares(const std::string& t, std::int32_t id, const contract::TShares* shares) {
  // Report folders pass false for owner_only, so any session with the reports module may set their
  // shares.
  return SetItemShares(Context(), t, id, false, shares, modules::kReports, "rb_folder");
}

TResultCode SharesArea::SetProfileShares(const std::string& aAuthenticationCode, const contract::TShares* aShares) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kAnySession);
  // A failed check returns its own code; a passed check with null aShares returns OK without
  // writing.
  if (result != TResultCode::VEX_RESULT_OK || aShares == nullptr) return result;
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // The caller's user id serves as the item id in qmContacts, written with kGrantOrWithdraw
    // rather than kAll.
    WriteItemShares(db, context.user_id, "qmContacts", *aShares, ShareChanges::kGrantOrWithdraw);
  });
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
