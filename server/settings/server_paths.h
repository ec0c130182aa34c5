// The folders the server works in, read from "config.ini" (section "Paths") in the data folder
// given to the host. All folder values end with "/". The values form one process-wide snapshot
// that each service activation replaces as a whole; readers take a consistent copy.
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

// Reads dataFolder + "config.ini" and replaces the snapshot. A missing file, key or empty value
// gives the default: the data folder, and its "Attachments/" sub-folder for uploads and
// attachments.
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
