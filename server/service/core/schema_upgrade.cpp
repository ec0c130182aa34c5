#include "server/service/core/schema_upgrade.h"

#include <mutex>

#include "server/schema/upgrade.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

bool PatchDatabaseIfNeeded(ServiceContext& context) {
  const SettingsFile settings = context.Settings();
  if (setting::ReadSetting(settings, setting::kPatchDatabases) == "0") return true;
  std::lock_guard guard(context.Environment().PatchLock());
  const std::string patch = setting::ReadSetting(settings, setting::kPatchDatabases);
  if (patch == "0") return true;
  if (!context.IsConnected()) return false;
  // The call's own pooled connection: it comes from the pool outside any transaction, as the
  // upgrade's own transactions need, and concurrent first checks draw no connection beyond it.
  const schema::UpgradeResult result = schema::UpgradeDatabase(context.Db(), patch);
  if (result.status == schema::UpgradeStatus::Failed) {
    context.Environment().Settings().LogEvent("Error upgrading database: " + result.error);
    return false;
  }
  setting::WriteSetting(settings, setting::kPatchDatabases, result.patchDatabases);
  return true;
}

}  // namespace vex::service
