// The served settings.ini as a second name of a file kept in another folder, as a site links its
// settings from where it keeps them; and what shows whether a write kept the two one file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vex::service::testing {

struct LinkedSettings {
  const char* name;
  // Makes `served` a second name of `kept`; `served` holds the settings until then.
  void (*link)(const std::string& served, const std::string& kept);
};

// A symbolic link to the kept file, and a hard link.
extern const LinkedSettings kLinkedSettings[2];

// Makes the settings.ini in `folder` a symbolic link to a file beside it whose name leaves no room
// for a writer's temporary copy (a name holds 255 bytes): the server reads its settings but no
// write can replace them, whoever it runs as, root too. Raises std::logic_error should a write
// through IniFile take it all the same.
void LinkSettingsToAFileNoWriteReplaces(const std::string& folder);

// Whether both paths name one file.
bool SameFile(const std::string& one, const std::string& other);

// The value of `key` in section "Settings" of the file at `path`, read from disk.
std::optional<std::string> SettingIn(const std::string& path, std::string_view key);

// Gives `key` the value in the file at `path`, in place, as an editor of that file does.
void EditSettingIn(const std::string& path, std::string_view key, std::string_view value);

}  // namespace vex::service::testing
