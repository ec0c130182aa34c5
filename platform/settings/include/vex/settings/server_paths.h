// The folders the server works in, read from "config.ini" (section "Paths") in the data folder
// given to the host. All folder values end with "/". The process-wide snapshot serves what
// runs outside a service call (the crash report, the audit agent); the service keeps its own
// copy and publishes it here when config.ini changes. Readers take a consistent copy.
#pragma once

#include <string>

#include "vex/lib/paths.h"

namespace vex {

struct ServerPaths {
  std::string AppPath;          // working folder: settings.ini, EventLog.txt, errors.txt
  std::string UploadsPath;
  std::string AttachmentsPath;
  std::string TempPath;         // AppPath + "Temp/"
  std::string ConfigServerURL;  // the only value without a trailing "/"
};

class IniDocument;

// The paths a parsed dataFolder + "config.ini" gives. A missing key or empty value gives the
// default: the data folder, and its "Attachments/" sub-folder for uploads and attachments.
ServerPaths ServerPathsOf(const IniDocument& config, const std::string& dataFolder);

// Replaces the snapshot.
void PublishServerPaths(ServerPaths paths);

// Reads dataFolder + "config.ini" (a missing file gives the defaults) and replaces the snapshot.
void LoadServerPaths(const std::string& dataFolder);

// For the audit agent, whose settings and event log live in its program folder; the other values
// become empty.
void SetAppPath(const std::string& folder);

ServerPaths CurrentServerPaths();

// The working folder with a trailing "/", or empty (the current folder) before any load.
std::string AppPath();

// The folders' ending: lib::WithTrailingSlash, for the callers of this header.
using lib::WithTrailingSlash;

}  // namespace vex
