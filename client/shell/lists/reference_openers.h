// Opening the record behind a reference, without tying the lists to the windows of later parts:
// each record window registers its opener under the item type it shows ("qmHelpcalls",
// "qmMachines"; spare parts under their device type, "qmDisks"), and the machine window its
// component and installation openers. Devices and installations are first located on the server.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "client/shell/session/prompts.h"
#include "client/shell/session/result_check.h"
#include "client/shell/session/server_access.h"

namespace vex::client {

class ReferenceOpeners {
 public:
  using Opener = std::function<void(std::int32_t id)>;

  ReferenceOpeners(ServerAccess& access, const ResultCheck& check, Prompts& prompts)
      : access_(access), check_(check), prompts_(prompts) {}

  void Register(const std::string& item_type, Opener opener) { openers_[item_type] = std::move(opener); }
  std::function<void(std::int32_t machine, std::int32_t device, const std::string& device_type)> open_component;
  std::function<void(std::int32_t machine, std::int32_t installation)> open_installation;

  // A type without an opener opens nothing. A located installation without a machine raises
  // ServerError "Unable to locate machine.".
  void Open(const std::string& ref_type, std::int32_t id);

 private:
  void OpenDevice(std::int32_t id);
  void OpenInstallation(std::int32_t id);
  bool OpenRegistered(const std::string& item_type, std::int32_t id) const;

  ServerAccess& access_;
  const ResultCheck& check_;
  Prompts& prompts_;
  std::map<std::string, Opener> openers_;
};

}  // namespace vex::client
