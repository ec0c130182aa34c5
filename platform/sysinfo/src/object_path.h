// WMI object paths of the form \\HOST\root\cimv2:Class.DeviceID="key", as the PnP device links
// name their two ends. In the key a backslash and a double quote are escaped with a backslash.
#pragma once

#include <string>
#include <string_view>

namespace vex::sysinfo {

std::string ObjectPath(std::string_view host, std::string_view wmiClassName, std::string_view deviceId);
std::string EscapeObjectPathKey(std::string_view key);
std::string UnescapeObjectPathKey(std::string_view key);

}  // namespace vex::sysinfo
