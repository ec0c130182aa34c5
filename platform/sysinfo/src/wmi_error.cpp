#include "vex/sysinfo/wmi_error.h"

#include <cstdio>

namespace vex::sysinfo {
namespace {

std::string describe(std::int32_t code, const std::string& context) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<std::uint32_t>(code));
  return context + ": WMI error 0x" + hex;
}

}  // namespace

WmiError::WmiError(std::int32_t code, const std::string& context)
    : std::runtime_error(describe(code, context)), code_(code) {}

}  // namespace vex::sysinfo
