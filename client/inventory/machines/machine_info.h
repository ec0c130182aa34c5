// What an item window asks of the machine window whose row it edits.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "client/shell/lists/window_openers.h"
#include "vex/data/value.h"

namespace vex::client {

class MachineInfo {
 public:
  virtual ~MachineInfo() = default;
  virtual std::int32_t MachineId() const = 0;
  virtual QString MachineName() const = 0;
  virtual data::Value CustomerId() const = 0;
  virtual std::string CustomerType() const = 0;
};

// What a new task or help call for the machine refers to, with the machine's customer.
ItemLink MachineLink(const MachineInfo& machine);
// The same for an item of the machine (a component, an installation): the item, then the machine.
ItemLink MachineItemLink(const MachineInfo& machine, std::string item_type, std::int32_t id,
                         const data::Value& description);

}  // namespace vex::client
