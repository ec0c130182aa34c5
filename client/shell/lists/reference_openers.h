// Opening the record behind a reference through the window openers; devices and installations are
// first located on the server, and the machine window registers its component and installation
// openers here.
#pragma once

#include <functional>
#include <string>

#include "client/shell/lists/window_openers.h"
#include "client/shell/session/prompts.h"
#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

class ReferenceOpeners {
 public:
  ReferenceOpeners(ServerAccess& access, const ResultCheck& check, Prompts& prompts, const WindowOpeners& windows)
      : access_(access), check_(check), prompts_(prompts), windows_(windows) {}

  std::function<void(std::int32_t machine, std::int32_t device, const std::string& device_type)> open_component;
  std::function<void(std::int32_t machine, std::int32_t installation)> open_installation;

  // A type without an opener opens nothing. A located installation without a machine raises
  // ServerError "Unable to locate machine.".
  void Open(const std::string& ref_type, std::int32_t id);

 private:
  void OpenDevice(std::int32_t id);
  void OpenInstallation(std::int32_t id);

  ServerAccess& access_;
  const ResultCheck& check_;
  Prompts& prompts_;
  const WindowOpeners& windows_;
};

}  // namespace vex::client
