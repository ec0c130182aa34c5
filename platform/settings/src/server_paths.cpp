/*
 * Keeps one process-wide snapshot of the server's folders behind a mutex. LoadServerPaths reads
 * config.ini from the data folder, derives each folder from the "Paths" section (with fallbacks),
 * and publishes the result. SetAppPath publishes instead. Readers take a copy under the same lock.
 */
#include "vex/settings/server_paths.h"

#include <mutex>

#include "vex/settings/ini_document.h"
#include "vex/settings/ini_file.h"

namespace vex {
namespace {

std::mutex snapshotLock;
ServerPaths snapshot;

}  // namespace

ServerPaths ServerPathsOf(const IniDocument& config, const std::string& dataFolder) {
  const auto home = WithTrailingSlash(dataFolder);
  // An empty value would otherwise make the root folder the working folder.
  auto folder = [&](const char* key, const std::string& fallback) {
    auto value = config.Value("Paths", key).value_or("");
    return WithTrailingSlash(value.empty() ? fallback : std::move(value));
  };
  ServerPaths paths;
  paths.AppPath = folder("Working", home);
  paths.UploadsPath = folder("Uploads", home + "Attachments/");
  paths.AttachmentsPath = folder("Attachments", home + "Attachments/");
  // Derived from the resolved AppPath, so a configured Working folder moves Temp along with it.
  paths.TempPath = paths.AppPath + "Temp/";
  paths.ConfigServerURL = config.Value("Paths", "ServerURL").value_or("");
  return paths;
}

void PublishServerPaths(ServerPaths paths) {
  std::lock_guard guard(snapshotLock);
  snapshot = std::move(paths);
}

void LoadServerPaths(const std::string& dataFolder) {
  PublishServerPaths(ServerPathsOf(*IniFile(WithTrailingSlash(dataFolder) + "config.ini").Document(), dataFolder));
}

// Replaces the whole snapshot, so every path but AppPath, ConfigServerURL included, is left
// default-constructed.
void SetAppPath(const std::string& folder) {
  ServerPaths paths;
  paths.AppPath = WithTrailingSlash(folder);
  PublishServerPaths(std::move(paths));
}

// A copy, so a caller's values stay consistent when another thread publishes later.
ServerPaths CurrentServerPaths() {
  std::lock_guard guard(snapshotLock);
  return snapshot;
}

std::string AppPath() {
  std::lock_guard guard(snapshotLock);
  return snapshot.AppPath;
}

}  // namespace vex
