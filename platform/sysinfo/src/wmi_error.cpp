#include "vex/sysinfo/wmi_error.h"

#include <string_view>

#include "text_util.h"

namespace vex::sysinfo {
namespace {

std::string CodeDigits(std::int32_t code) { return HexDigits(static_cast<std::uint32_t>(code), 8); }

std::string_view Description(std::int32_t code) {
  switch (code) {
    case wmi_code::kAccessDenied: return "Access is denied.";
    case wmi_code::kRpcServerUnavailable: return "The RPC server is unavailable.";
    case wmi_code::kLocalCredentials: return "User credentials cannot be used for local connections.";
    default: return "Unknown error.";
  }
}

}  // namespace

std::string WmiErrorText(std::int32_t code) { return CodeDigits(code) + ": " + std::string(Description(code)); }

WmiError::WmiError(std::int32_t code, const std::string& context)
    : std::runtime_error(context + ": WMI error 0x" + CodeDigits(code)), code_(code) {}

}  // namespace vex::sysinfo
