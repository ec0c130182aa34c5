// The keys of section "Settings" of settings.ini with their kinds and defaults, so that every
// reader of a key agrees on its default. ReadSetting and WriteSetting pick the reader and writer
// of the key's kind in the settings file given.
#pragma once

#include <string>
#include <string_view>

#include "vex/settings/setting_text.h"
#include "vex/settings/settings.h"

namespace vex::setting {

struct Text {
  std::string_view name;
  std::string_view fallback;
};
struct Integer {
  std::string_view name;
  int fallback;
};
struct Boolean {
  std::string_view name;
  bool fallback;
};
// Defaults to the empty text.
struct Ciphered {
  std::string_view name;
};
// A multi-line text stored on one line (EncodeSettingText).
struct EscapedText {
  std::string_view name;
  std::string_view fallback;
};
// The default is the reader's: the agent's checks default to one minute before now.
struct DateTime {
  std::string_view name;
};

// The client's name for the kind of database; "MSSQL" is the one value it accepts, and the
// server always stores its data in PostgreSQL whatever the value says.
inline constexpr Text kDbType{"DB Type", "MSSQL"};
inline constexpr Text kDbServer{"DB Server", ""};
inline constexpr Text kDbCatalog{"DB Catalog", ""};
inline constexpr Text kDbUserId{"DB UserId", ""};
inline constexpr Ciphered kDbPassword{"DB Password"};
inline constexpr Text kPatchDatabases{"Patch Databases", "1"};
inline constexpr Boolean kAdvancedErrorReporting{"Advanced Error Reporting", false};
inline constexpr Text kSmtpServer{"SMTP Server", ""};
inline constexpr Integer kSmtpPort{"SMTP Port", 25};
inline constexpr Text kSmtpUsername{"SMTP Username", ""};
inline constexpr Ciphered kSmtpPassword{"SMTP Password"};
inline constexpr Text kSmtpSenderName{"SMTP SenderName", ""};
inline constexpr Text kSmtpSenderAddress{"SMTP SenderAddress", ""};
inline constexpr Text kSmtpOrganization{"SMTP Organization", ""};
// "auto" (TLS when the server offers it), "starttls" (TLS or no login), "smtps" (TLS from the
// first byte), "none"; a password never goes in the clear to a server that offers TLS.
inline constexpr Text kSmtpTls{"SMTP TLS", "auto"};
inline constexpr Boolean kWrapText{"Wrap Text", true};
inline constexpr Integer kLineLength{"Line Length", 70};
inline constexpr Text kAlertsAddress{"Alerts Address", ""};
inline constexpr Text kAlertsReturnTo{"Alerts Return To", ""};
inline constexpr Text kAlertsFromName{"Alerts From Name", ""};
inline constexpr Text kPopServer{"POP Server", ""};
inline constexpr Integer kPopPort{"POP Port", 110};
inline constexpr Text kPopUsername{"POP Username", ""};
inline constexpr Ciphered kPopPassword{"POP Password"};
// As "SMTP TLS", with "pop3s" for TLS from the first byte.
inline constexpr Text kPopTls{"POP TLS", "auto"};
inline constexpr Boolean kCheckMail{"Check Mail", false};
inline constexpr Integer kCheckMailInterval{"Check Mail Interval", 30};  // minutes
inline constexpr Boolean kDeleteMail{"Delete Mail", false};
inline constexpr Integer kDeleteMailInterval{"Delete Mail Interval", 5};  // days
inline constexpr DateTime kNextMailCheck{"Next Mail Check"};
inline constexpr DateTime kNextAlertCheck{"Next Alert Check"};
inline constexpr Text kCallTrackingTag{"Call Tracking Tag", "VEX Tracking No."};
inline constexpr EscapedText kAutoResponseText{
    "Auto Response Text",
    "********************* PLEASE DO NOT DELETE *********************\n"
    "This information is needed by our helpdesk to track your request\n"
    " <%CALL_TRACKING_TAG%>                                          \n"
    "****************************************************************\n"
    "\n\n"};
inline constexpr Text kDefaultCurrency{"Default Currency", ""};
inline constexpr Text kCurrencySymbol{"Currency Symbol", ""};
inline constexpr Text kTocUrlFormat{"TOC URL Format", ""};
inline constexpr Text kCategoryUrlFormat{"Category URL Format", ""};
inline constexpr Text kArticleUrlFormat{"Article URL Format", ""};
inline constexpr Text kPartTagPrefix{"Part Tag Prefix", "PART"};
inline constexpr Text kMachineTagPrefix{"Machine Tag Prefix", "MACHINE"};
// The credential cipher's settings key (8 characters); the default is the cipher's own.
inline constexpr std::string_view kSettingsCipherKey = "Settings Cipher Key";

inline std::string ReadSetting(const SettingsFile& file, Text key) {
  return file.ReadString(key.name, key.fallback);
}
inline int ReadSetting(const SettingsFile& file, Integer key) { return file.ReadInteger(key.name, key.fallback); }
inline bool ReadSetting(const SettingsFile& file, Boolean key) { return file.ReadBool(key.name, key.fallback); }
inline std::string ReadSetting(const SettingsFile& file, Ciphered key) { return file.ReadEncrypted(key.name, ""); }
inline std::string ReadSetting(const SettingsFile& file, EscapedText key) {
  return DecodeSettingText(file.ReadString(key.name, EncodeSettingText(key.fallback)));
}
inline lib::DateTime ReadSetting(const SettingsFile& file, DateTime key, lib::DateTime fallback) {
  return file.ReadDateTime(key.name, fallback);
}

inline void WriteSetting(const SettingsFile& file, Text key, std::string_view value) {
  file.WriteString(key.name, value);
}
inline void WriteSetting(const SettingsFile& file, Integer key, int value) { file.WriteInteger(key.name, value); }
inline void WriteSetting(const SettingsFile& file, Boolean key, bool value) { file.WriteBool(key.name, value); }
inline void WriteSetting(const SettingsFile& file, Ciphered key, std::string_view value) {
  file.WriteEncrypted(key.name, value);
}
inline void WriteSetting(const SettingsFile& file, EscapedText key, std::string_view value) {
  file.WriteString(key.name, EncodeSettingText(value));
}
inline void WriteSetting(const SettingsFile& file, DateTime key, lib::DateTime value) {
  file.WriteDateTime(key.name, value);
}

}  // namespace vex::setting
