// The server's files as the service reads them: the paths of the data folder's config.ini, the
// working folder's settings.ini, the database login deciphered from it, and the event log (its
// lines that any caller can repeat at will counted, RepeatedLines). Each
// is read again only when its file changed, so a call pays a look in the cache rather than a
// parse and a decipher. Shared by every service object of the process.
#pragma once

#include <initializer_list>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "server/service/core/repeated_lines.h"
#include "vex/data/connection_helper.h"
#include "vex/settings/event_log.h"
#include "vex/settings/ini_file.h"
#include "vex/settings/server_paths.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

// The password a user gets when none is mailed to him, and the one a reset sets; kept
// enciphered, empty by default.
inline constexpr setting::Ciphered kInitialPassword{"Initial Password"};

// Failed logons allowed per user name and per source address within the window (minutes)
// before logons are refused for the rest of it; 0 allows any number.
inline constexpr setting::Integer kLogonFailureLimit{"Logon Failure Limit", 10};
inline constexpr setting::Integer kLogonFailureWindow{"Logon Failure Window", 10};

class ServiceSettings {
 public:
  // `data_folder` ends with "/".
  explicit ServiceSettings(std::string data_folder);

  // The paths config.ini gives now; a change is also published for the crash report.
  ServerPaths Paths();
  // settings.ini of the working folder.
  SettingsFile Settings();
  // The database login the settings hold; raises what reading a ciphered setting raises.
  data::DatabaseLogin DatabaseLogin();
  // A line of the working folder's "EventLog.txt" through the process's one writer; false when
  // it could not be written. The counts of repeated lines whose minute has passed go first.
  bool LogEvent(std::string_view text);
  // Lines any caller can have written at will, of one kind from one address: counted once a
  // line of them was written within the minute (RepeatedLines). Answers whether the first line
  // written for that minute was taken.
  bool LogRepeated(std::string_view kind, std::string_view address, std::initializer_list<std::string_view> lines);
  // Writes every count of repeated lines still held: the server stops.
  void LogCounts() { repeated_.WriteAllCounts(); }

 private:
  // Under lock_ held alone: the paths of config_'s current document, `document` as a rule, read
  // before the lock was taken (config_ is not read under it unless it changed).
  const ServerPaths& PathsOf(std::shared_ptr<const IniDocument> document);
  std::string EventLogPath() { return Paths().AppPath + "EventLog.txt"; }

  const std::string data_folder_;
  const IniFile config_;
  std::shared_mutex lock_;  // shared while config.ini stays as paths_ were made from
  std::shared_ptr<const IniDocument> paths_source_;
  ServerPaths paths_;
  std::string settings_path_;
  std::shared_ptr<const IniDocument> login_source_;
  data::DatabaseLogin login_;
  RepeatedLines repeated_{[this](std::string_view text) { return WriteEventLogTo(EventLogPath(), text); }};
};

}  // namespace vex::service
