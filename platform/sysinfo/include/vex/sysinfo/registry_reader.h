// Read access to a registry-like tree of keys, the way the software walk reads a machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// Key paths are relative to HKEY_LOCAL_MACHINE, segments joined by "\", compared ignoring case.
// A missing key has no subkeys and no values; a failed read throws WmiError.
class RegistryReader {
public:
  virtual ~RegistryReader() = default;
  virtual std::vector<std::string> Subkeys(std::string_view keyPath) = 0;
  // Values are text (REG_SZ) or integers (REG_DWORD, REG_QWORD).
  virtual ValueRow Values(std::string_view keyPath) = 0;
};

}  // namespace vex::sysinfo
