// The client's own options the profile window edits beside the server's record: polling for the
// tray agent, the new-mail sound, keeping grid layouts and the old style of file dialogs.
#pragma once

#include <QString>

#include "client/shell/session/client_settings.h"

namespace vex::client {

struct LocalOptions {
  bool poll_server = true;
  int poll_interval = 5;  // minutes
  QString alert_sound;
  bool save_grid_customizations = true;
  bool old_style_dialogs = false;

  bool operator==(const LocalOptions&) const = default;
};

// The stored options, each with its default when none is stored.
LocalOptions ReadLocalOptions(const ClientSettings& settings);
void WriteLocalOptions(ClientSettings& settings, const LocalOptions& options);

}  // namespace vex::client
