#include "server/service/core/schema_upgrade.h"

#include <libpq-fe.h>

#include <memory>
#include <mutex>

#include "server/schema/upgrade.h"
#include "server/settings/event_log.h"
#include "server/settings/setting_keys.h"

namespace vex::service {
namespace {

struct FinishConnection {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using UpgradeConnection = std::unique_ptr<PGconn, FinishConnection>;

// The upgrade runs on a connection of its own beside the pool: under the patch lock there is
// at most one, so concurrent first status checks never wait on the pool for it.
UpgradeConnection OpenUpgradeConnection(const data::DatabaseLogin& login) {
  const data::ConnectionSettings settings = data::SettingsOf(login);
  const char* keywords[] = {"host", "port", "dbname", "user", "password", nullptr};
  const char* values[] = {settings.host.c_str(), settings.port.c_str(), settings.dbname.c_str(),
                          settings.user.c_str(), settings.password.c_str(), nullptr};
  UpgradeConnection connection(PQconnectdbParams(keywords, values, 0));
  if (PQstatus(connection.get()) != CONNECTION_OK) return nullptr;
  PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
  return connection;
}

}  // namespace

bool PatchDatabaseIfNeeded(ServiceContext& context) {
  if (setting::ReadSetting(setting::kPatchDatabases) == "0") return true;
  std::lock_guard guard(context.Environment().PatchLock());
  const std::string patch = setting::ReadSetting(setting::kPatchDatabases);
  if (patch == "0") return true;
  if (!context.IsConnected()) return false;
  const UpgradeConnection connection = OpenUpgradeConnection(context.Login());
  if (!connection) return false;
  const schema::UpgradeResult result = schema::UpgradeDatabase(connection.get(), patch);
  if (result.status == schema::UpgradeStatus::Failed) {
    WriteEventLog("Error upgrading database: " + result.error);
    return false;
  }
  setting::WriteSetting(setting::kPatchDatabases, result.patchDatabases);
  return true;
}

}  // namespace vex::service
