// What an item window asks of the machine window whose row it edits.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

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

}  // namespace vex::client
