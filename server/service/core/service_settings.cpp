/*
 * Caches what config.ini and settings.ini yield, keyed by the IniDocument pointer each file
 * answered with. An unchanged pointer means the cached paths or login still hold. Paths() and
 * Settings() check under a shared lock and fall back to PathsOf under the exclusive lock. The
 * login is deciphered outside the lock and stored afterwards.
 */
#include "server/service/core/service_settings.h"

namespace vex::service {

ServiceSettings::ServiceSettings(std::string data_folder)
    : data_folder_(std::move(data_folder)), config_(data_folder_ + "config.ini") {}

const ServerPaths& ServiceSettings::PathsOf(std::shared_ptr<const IniDocument> document) {
  // Another call may have refreshed the paths between the shared lock being dropped and this
  // exclusive one being taken; an equal pointer then means nothing is left to do.
  if (document != paths_source_) {
    // The newest copy, should this call have brought one older than another call's.
    document = config_.Document();
    paths_ = ServerPathsOf(*document, data_folder_);
    settings_path_ = paths_.AppPath + "settings.ini";
    paths_source_ = std::move(document);
    // Published only when the document changed, not on every call.
    PublishServerPaths(paths_);
  }
  return paths_;
}

ServerPaths ServiceSettings::Paths() {
  auto document = config_.Document();
  {
    std::shared_lock guard(lock_);
    if (document == paths_source_) return paths_;
  }
  std::lock_guard guard(lock_);
  return PathsOf(std::move(document));
}

SettingsFile ServiceSettings::Settings() {
  auto document = config_.Document();
  {
    std::shared_lock guard(lock_);
    if (document == paths_source_) return SettingsFile(settings_path_);
  }
  std::lock_guard guard(lock_);
  PathsOf(std::move(document));
  return SettingsFile(settings_path_);
}

data::DatabaseLogin ServiceSettings::DatabaseLogin() {
  const SettingsFile settings = Settings();
  auto document = settings.Document();
  {
    std::lock_guard guard(lock_);
    // A changed document falls through; deciphering happens with no lock held, so two calls may
    // both decipher, and the later store wins with an equal login.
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
  // Held counts of earlier repeated lines are written first, so they come before the new line in
  // the log.
  repeated_.WriteCounts();
  return WriteEventLogTo(EventLogPath(), text);
}

bool ServiceSettings::LogRepeated(std::string_view kind, std::string_view address,
                                  std::initializer_list<std::string_view> lines) {
  return repeated_.Write(kind, address, lines);
}

}  // namespace vex::service
