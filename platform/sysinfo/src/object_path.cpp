/*
 * Builds WMI object paths from a host, a class and a device ID, and escapes or unescapes the
 * quoted key.
 */
#include "object_path.h"

namespace vex::sysinfo {

std::string ObjectPath(std::string_view host, std::string_view wmiClassName, std::string_view deviceId) {
  return "\\\\" + std::string(host) + "\\root\\cimv2:" + std::string(wmiClassName) + ".DeviceID=\"" +
         EscapeObjectPathKey(deviceId) + "\"";
}

std::string EscapeObjectPathKey(std::string_view key) {
  std::string escaped;
  for (char c : key) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string UnescapeObjectPathKey(std::string_view key) {
  std::string plain;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '\\' && i + 1 < key.size()) ++i;
    plain += key[i];
  }
  return plain;
}

}  // namespace vex::sysinfo
