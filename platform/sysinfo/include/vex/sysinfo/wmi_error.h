// Failures of an audit transport, carried as the numeric WMI/HRESULT codes the audit explains.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vex::sysinfo {

// An HRESULT as the audit stores it: the 32-bit pattern read as a signed integer.
constexpr std::int32_t HResult(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

namespace wmi_code {
inline constexpr std::int32_t kAccessDenied = HResult(0x80070005);
inline constexpr std::int32_t kRpcServerUnavailable = HResult(0x800706BA);
// Credentials were given for a connection to the local machine; the audit retries without them.
inline constexpr std::int32_t kLocalCredentials = HResult(0x80041064);
inline constexpr std::int32_t kUnspecified = HResult(0x80004005);
inline constexpr std::int32_t kTimeout = HResult(0x800705B4);
inline constexpr std::int32_t kOperationCancelled = HResult(0x800704C7);
// The machine's host key is not in the known-hosts file, or another key is recorded for it.
inline constexpr std::int32_t kUnknownHostKey = HResult(0x80090325);
inline constexpr std::int32_t kChangedHostKey = HResult(0x80090322);
}  // namespace wmi_code

// Eight upper-case hexadecimal digits of the code, ": " and its description; a code the audit
// transports do not answer is "Unknown error.".
std::string WmiErrorText(std::int32_t code);

class WmiError : public std::runtime_error {
public:
  // The message is the context followed by the code in eight hexadecimal digits.
  WmiError(std::int32_t code, const std::string& context);
  std::int32_t Code() const noexcept { return code_; }

private:
  std::int32_t code_;
};

}  // namespace vex::sysinfo
