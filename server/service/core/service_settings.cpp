#include "server/service/core/service_settings.h"

namespace vex::service {

ServiceSettings::ServiceSettings(std::string data_folder)
    : data_folder_(std::move(data_folder)), config_(data_folder_ + "config.ini") {}

const ServerPaths& ServiceSettings::CurrentPaths() {
  auto document = config_.Document();
  if (document != paths_source_) {
    paths_ = ServerPathsOf(*document, data_folder_);
    paths_source_ = std::move(document);
    PublishServerPaths(paths_);
  }
  return paths_;
}

ServerPaths ServiceSettings::Paths() {
  std::lock_guard guard(lock_);
  return CurrentPaths();
}

SettingsFile ServiceSettings::Settings() {
  std::lock_guard guard(lock_);
  return SettingsFile(CurrentPaths().AppPath + "settings.ini");
}

data::DatabaseLogin ServiceSettings::DatabaseLogin() {
  const SettingsFile settings = Settings();
  auto document = settings.Document();
  {
    std::lock_guard guard(lock_);
    if (document == login_source_) return login_;
  }
  using namespace setting;
  data::DatabaseLogin login{ReadSetting(settings, kDbServer), ReadSetting(settings, kDbCatalog),
                            ReadSetting(settings, kDbUserId), ReadSetting(settings, kDbPassword)};
  std::lock_guard guard(lock_);
  login_source_ = std::move(document);
  login_ = login;
  return login;
}

bool ServiceSettings::LogEvent(std::string_view text) {
  return WriteEventLogTo(Paths().AppPath + "EventLog.txt", text);
}

}  // namespace vex::service
