// The installed software of a machine, read from its registry: programs registered for
// uninstalling, and Windows Installer products found by their packed product codes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vex/sysinfo/registry_reader.h"

namespace vex::sysinfo {

inline constexpr std::string_view kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr std::string_view kInstallerKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer";

// One installed program, field for field what the audit records of it.
struct SoftwareItem {
  bool isMsi = false;
  std::string wmiId{};
  std::string description{};
  std::string specificVersion{};
  std::string installDate{};  // "yyyy-mm-dd" or empty
  std::string publisher{};
  std::string helpLink{};
  std::string productId{};
  std::string regOwner{};
  std::string regCompany{};

  bool operator==(const SoftwareItem&) const = default;
};

using StopRequested = std::function<bool()>;

// Uninstall items in the order of their key names (ignoring case), then Windows Installer
// products in the order they were found, then the Windows Installer products whose packed code
// the Installer tree does not hold, from their Uninstall keys. No value when stopRequested
// answered true. Registry failures propagate as WmiError.
std::optional<std::vector<SoftwareItem>> AuditSoftware(RegistryReader& registry,
                                                       const StopRequested& stopRequested);

}  // namespace vex::sysinfo
