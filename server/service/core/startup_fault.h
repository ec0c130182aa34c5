// What the server can tell is wrong with its settings before the first call, each fault as one
// line naming the file and the fault.
#pragma once

#include <string>

#include "server/service/core/service_settings.h"

namespace vex::service {

// settings.ini that is there but cannot be read, holds a line no ini reader understands, or a
// "DB Password" the cipher key cannot read; empty when the file is missing or sound.
std::string SettingsFileFault(ServiceSettings& settings);

// SettingsFileFault, else a database the settings name that cannot be reached; empty when
// neither.
std::string StartupFault(ServiceSettings& settings);

}  // namespace vex::service
