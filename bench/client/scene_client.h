// The client side of the help-call scene's benchmarks: settings of its own and a session of the
// scene's administrator over HTTP on 127.0.0.1.
#pragma once

#include <stdexcept>

#include "bench/helpdesk/helpcall_scene.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/session/result_check.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::client {

struct SceneClient {
  SceneClient()
      : settings(QString::fromStdString(folder.Path() + "client.ini")),
        access(settings, folder.Path(), service::testing::TheHelpcallScene().host.Url()) {
    if (!LogonAttempt(access, prompts, DeskhubModules()).Run({QString::fromStdString(access.Server()), "Admin", "pw", false}))
      throw std::runtime_error("logon refused");
  }
  vex::testing::TempFolder folder;
  ClientSettings settings;
  ServerAccess access;
  testing::QuietPrompts prompts;
  ResultCheck check{prompts, nullptr};
};

}  // namespace vex::client
