#include "server/service/core/status_area.h"

#include <ctime>

#include "server/service/core/schema_upgrade.h"
#include "server/service/core/user_loading.h"
#include "vex/settings/setting_keys.h"
#include "vex/lib/date_time.h"
#include "vex/lib/paths.h"

namespace vex::service {

using contract::TServerStatus;

TServerStatus StatusArea::ServerStatus() {
  ServiceContext& context = Context();
  if (!context.IsConnected()) return TServerStatus::SERVER_STATUS_DATABASE_FAILED;
  // A catalogue newer than this server is told as a failed upgrade, and so is an upgrade waiting
  // on another session's lock: the client then asks again for a while and sends its user to
  // EventLog.txt, whose line names both versions or what the upgrade waits on.
  if (CheckCatalogue(context) != CatalogueFinding::Standing::kCurrent) return TServerStatus::SERVER_STATUS_PATCH_FAILED;
  return AdminUserExists(context.Db()) ? TServerStatus::SERVER_STATUS_OK : TServerStatus::SERVER_STATUS_NO_ADMIN;
}

double StatusArea::GetServerTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return lib::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec, 0})
      .value;
}

std::string StatusArea::ServerVersion() {
  std::string version;
  lib::GetFileVersion(version);
  return version;
}

std::unique_ptr<contract::TVexDiagnosis> StatusArea::Diagnose() {
  auto diagnosis = std::make_unique<contract::TVexDiagnosis>();
  // Any caller may ask, without a session: a flood of them is counted, not written line by line.
  diagnosis->WorkingDirectory =
      Context().Environment().Settings().LogRepeated("server diagnoses", Context().Caller().remote_address,
                                                     {"Running server diagnostics", "Server diagnostics complete"});
  return diagnosis;
}

void ReadSystemInfos(const SettingsFile& settings, contract::TSystemInfos& infos) {
  infos.DefaultCurrency = setting::ReadSetting(settings, setting::kDefaultCurrency);
  infos.CurrencySymbol = setting::ReadSetting(settings, setting::kCurrencySymbol);
  infos.TOCURLFormat = setting::ReadSetting(settings, setting::kTocUrlFormat);
  infos.CategoryURLFormat = setting::ReadSetting(settings, setting::kCategoryUrlFormat);
  infos.ArticleURLFormat = setting::ReadSetting(settings, setting::kArticleUrlFormat);
}

std::unique_ptr<contract::TSystemInfos> StatusArea::GetSystemInfo() {
  auto infos = std::make_unique<contract::TSystemInfos>();
  ReadSystemInfos(Context().Settings(), *infos);
  return infos;
}

}  // namespace vex::service
