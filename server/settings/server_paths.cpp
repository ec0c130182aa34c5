#include "server/settings/server_paths.h"

#include <mutex>

#include "server/settings/ini_document.h"
#include "server/settings/ini_file.h"

namespace vex {
namespace {

std::mutex snapshotLock;
ServerPaths snapshot;

void Replace(ServerPaths paths) {
  std::lock_guard guard(snapshotLock);
  snapshot = std::move(paths);
}

}  // namespace

void LoadServerPaths(const std::string& dataFolder) {
  const auto home = WithTrailingSlash(dataFolder);
  // One read of the file serves every key; this runs at every call's activation.
  const auto config = IniFile(home + "config.ini").Document();
  // An empty value would otherwise make the root folder the working folder.
  auto folder = [&](const char* key, const std::string& fallback) {
    auto value = config->Value("Paths", key).value_or("");
    return WithTrailingSlash(value.empty() ? fallback : std::move(value));
  };
  ServerPaths paths;
  paths.AppPath = folder("Working", home);
  paths.UploadsPath = folder("Uploads", home + "Attachments/");
  paths.AttachmentsPath = folder("Attachments", home + "Attachments/");
  paths.TempPath = paths.AppPath + "Temp/";
  paths.ConfigServerURL = config->Value("Paths", "ServerURL").value_or("");
  Replace(std::move(paths));
}

void SetAppPath(const std::string& folder) {
  ServerPaths paths;
  paths.AppPath = WithTrailingSlash(folder);
  Replace(std::move(paths));
}

ServerPaths CurrentServerPaths() {
  std::lock_guard guard(snapshotLock);
  return snapshot;
}

std::string AppPath() {
  std::lock_guard guard(snapshotLock);
  return snapshot.AppPath;
}

}  // namespace vex
