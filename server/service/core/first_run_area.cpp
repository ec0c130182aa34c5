#include "server/service/core/first_run_area.h"

#include "server/service/core/user_loading.h"
#include "server/service/core/user_writing.h"
#include "server/settings/setting_keys.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

// PostgreSQL is the only database, so aDBType chooses nothing.
TResultCode FirstRunArea::InitializeDatabaseSettings(const std::string&, const std::string& aServer,
                                                     const std::string& aCatalog, const std::string& aUserId,
                                                     const std::string& aPassword) {
  ServiceContext& context = Context();
  if (!context.IsLocalCaller()) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  const data::DatabaseLogin login{aServer, aCatalog, aUserId, aPassword};
  const data::InitializeResult result = context.Helper().InitializeDatabase(context.HeldConnection(), login);
  if (result != data::InitializeResult::kConnected) return static_cast<TResultCode>(result);
  // The password first: a value the cipher refuses then leaves the other settings unwritten.
  setting::WriteSetting(setting::kDbPassword, aPassword);
  setting::WriteSetting(setting::kDbType, "MSSQL");
  setting::WriteSetting(setting::kDbServer, aServer);
  setting::WriteSetting(setting::kDbCatalog, aCatalog);
  setting::WriteSetting(setting::kDbUserId, aUserId);
  // The new database is empty until the next status check has run the migrations.
  setting::WriteSetting(setting::kPatchDatabases, "1");
  return TResultCode::VEX_RESULT_OK;
}

TResultCode FirstRunArea::InitializeAdminUser(const std::string& aUserName, const std::string& APassword,
                                              const std::string& AEmail) {
  ServiceContext& context = Context();
  if (!context.IsLocalCaller()) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  contract::TUserAccess access;
  for (TModuleCode code : {TModuleCode::modAdmin, TModuleCode::modReportLoom, TModuleCode::modCalendar,
                           TModuleCode::modHelpDesk, TModuleCode::modInventory}) {
    access.AddItem(code);
  }
  return data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // Two set-ups at once must not both find no administrator.
    db.Execute("LOCK TABLE qmModuleUsers IN SHARE ROW EXCLUSIVE MODE");
    if (AdminUserExists(db)) return TResultCode::VEX_RESULT_ACCESS_DENIED;
    InsertUser(db, {aUserName, AEmail, APassword, std::nullopt}, access);
    return TResultCode::VEX_RESULT_OK;
  });
}

}  // namespace vex::service
