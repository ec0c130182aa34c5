/*
 * Words WMI status codes. A WmiError's message is its context followed by the code as eight
 * upper-case hex digits. WmiErrorText adds a fixed description, which is "Unknown error." for any
 * code not listed.
 */
#include "vex/sysinfo/wmi_error.h"

#include <string_view>

#include "text_util.h"

namespace vex::sysinfo {
namespace {

// A negative code is shown through its unsigned bit pattern, so -1 gives FFFFFFFF.
std::string CodeDigits(std::int32_t code) { return HexDigits(static_cast<std::uint32_t>(code), 8); }

std::string_view Description(std::int32_t code) {
  switch (code) {
    case wmi_code::kAccessDenied: return "Access is denied.";
    case wmi_code::kRpcServerUnavailable: return "The RPC server is unavailable.";
    case wmi_code::kLocalCredentials: return "User credentials cannot be used for local connections.";
    case wmi_code::kUnspecified: return "Unspecified error.";
    case wmi_code::kTimeout: return "This operation returned because the timeout period expired.";
    case wmi_code::kOperationCancelled: return "The operation was canceled by the user.";
    case wmi_code::kUnknownHostKey: return "The machine's host key is not in the known-hosts file.";
    case wmi_code::kChangedHostKey:
      return "The machine's host key differs from the one in the known-hosts file; it may have been replaced.";
    default: return "Unknown error.";
  }
}

}  // namespace

std::string WmiErrorText(std::int32_t code) { return CodeDigits(code) + ": " + std::string(Description(code)); }

WmiError::WmiError(std::int32_t code, const std::string& context)
    : std::runtime_error(context + ": WMI error 0x" + CodeDigits(code)), code_(code) {}

}  // namespace vex::sysinfo
