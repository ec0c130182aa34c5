#include "server/service/core/first_run_area.h"

#include "server/service/core/service_settings.h"
#include "server/service/core/startup_fault.h"
#include "server/service/core/user_loading.h"
#include "server/service/core/user_writing.h"
#include "vex/settings/setting_keys.h"
#include "vex/data/errors.h"
#include "vex/data/transaction.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

namespace {

constexpr std::string_view kUsersWithoutAdministrator =
    "The catalogue holds users but no administrator: set-up makes the first administrator of a new catalogue "
    "only. A database administrator gives an existing user the administration right instead (README.md says how)";

enum class NamedDatabase { kNone, kWithoutCatalog, kSetUp, kUnknown };

bool HoldsCatalog(data::Connection& db) {
  return db.Execute("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename LIKE 'qm%' LIMIT 1")
             .RowCount() > 0;
}

// Only a database server that answers can tell that the named database is not there.
bool IsMissing(const data::DatabaseLogin& login) {
  data::DatabaseLogin maintenance = login;
  maintenance.catalog = data::kMaintenanceDatabase;
  const std::unique_ptr<data::Connection> server = data::ConnectUnpooled(maintenance);
  return server && server->Execute("SELECT 1 FROM pg_database WHERE datname = $1", {login.catalog}).RowCount() == 0;
}

// What settings.ini names. An unreadable file or a database that cannot be reached tells
// nothing: an outage must not open the set-up to any local caller.
NamedDatabase FindNamedDatabase(ServiceContext& context) {
  ServiceSettings& settings = context.Environment().Settings();
  if (!SettingsFileFault(settings).empty()) return NamedDatabase::kUnknown;
  const data::DatabaseLogin login = settings.DatabaseLogin();
  if (!data::IsComplete(login)) return NamedDatabase::kNone;
  if (context.IsConnected())
    return HoldsCatalog(context.DbOfAnySchema()) ? NamedDatabase::kSetUp : NamedDatabase::kWithoutCatalog;
  return IsMissing(login) ? NamedDatabase::kWithoutCatalog : NamedDatabase::kUnknown;
}

}  // namespace

// PostgreSQL is the only database, so aDBType chooses nothing.
TResultCode FirstRunArea::InitializeDatabaseSettings(const std::string&, const std::string& aServer,
                                                     const std::string& aCatalog, const std::string& aUserId,
                                                     const std::string& aPassword) {
  ServiceContext& context = Context();
  if (!context.IsLocalCaller()) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  switch (FindNamedDatabase(context)) {
    case NamedDatabase::kSetUp:
      return static_cast<TResultCode>(data::InitializeResult::kAlreadyConnected);
    case NamedDatabase::kUnknown:
      // The same answer as "already connected": the settings stay as they are.
      context.Environment().Settings().LogEvent("Database set-up refused: the database named in " + context.Settings().Path() +
                    " cannot be reached or the file cannot be read");
      return TResultCode::VEX_RESULT_ACCESS_DENIED;
    case NamedDatabase::kWithoutCatalog:
      context.HeldConnection().Release();
      break;
    case NamedDatabase::kNone:
      break;
  }
  const data::DatabaseLogin login{aServer, aCatalog, aUserId, aPassword};
  const data::InitializeResult result = context.Helper().InitializeDatabase(context.HeldConnection(), login);
  if (result != data::InitializeResult::kConnected) return static_cast<TResultCode>(result);
  const SettingsFile settings = context.Settings();
  // The password first: a value the cipher refuses then leaves the other settings unwritten.
  setting::WriteSetting(settings, setting::kDbPassword, aPassword);
  setting::WriteSetting(settings, setting::kDbType, "MSSQL");
  setting::WriteSetting(settings, setting::kDbServer, aServer);
  setting::WriteSetting(settings, setting::kDbCatalog, aCatalog);
  setting::WriteSetting(settings, setting::kDbUserId, aUserId);
  // The new database is empty until the next status check has run the migrations.
  setting::WriteSetting(settings, setting::kPatchDatabases, "1");
  return TResultCode::VEX_RESULT_OK;
}

TResultCode FirstRunArea::InitializeAdminUser(const std::string& aUserName, const std::string& APassword,
                                              const std::string& AEmail) {
  ServiceContext& context = Context();
  if (!context.IsLocalCaller()) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  if (APassword.empty()) return TResultCode::VEX_RESULT_PASSWORD_FAILURE;
  contract::TUserAccess access;
  for (TModuleCode code : {TModuleCode::modAdmin, TModuleCode::modReportLoom, TModuleCode::modCalendar,
                           TModuleCode::modHelpDesk, TModuleCode::modInventory}) {
    access.AddItem(code);
  }
  return data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // Two set-ups at once must not both find no user.
    db.Execute("LOCK TABLE qmUserConfigs IN SHARE ROW EXCLUSIVE MODE");
    if (AdminUserExists(db)) return TResultCode::VEX_RESULT_ACCESS_DENIED;
    // Users without an administrator are a catalogue that lost him, not a new one: its data stays
    // out of reach of whoever runs the set-up on this machine.
    if (db.Execute("SELECT 1 FROM qmUserConfigs LIMIT 1").RowCount() > 0) {
      throw data::DataError(std::string(kUsersWithoutAdministrator));
    }
    InsertUser(db, context.Environment().Schema(), {aUserName, AEmail, APassword, std::nullopt}, access);
    return TResultCode::VEX_RESULT_OK;
  });
}

}  // namespace vex::service
