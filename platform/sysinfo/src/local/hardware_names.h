// Vendor and device names from an ids database (pci.ids, usb.ids of hwdata).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "machine_files.h"

namespace vex::sysinfo {

class HardwareNames {
public:
  // The vendor list of the file: "vvvv  name" lines, each followed by "\tdddd  name" device
  // lines; other sections (device classes and the like) are passed over.
  static HardwareNames Parse(std::string_view idsText);
  // Looks for the file in hwdata's folder, then in the older misc folder.
  static HardwareNames Load(const MachineFiles& files, std::string_view fileName);

  std::string Vendor(std::uint16_t vendorId) const;
  std::string Device(std::uint16_t vendorId, std::uint16_t deviceId) const;

private:
  std::unordered_map<std::uint32_t, std::string> vendors_;
  std::unordered_map<std::uint32_t, std::string> devices_;
};

}  // namespace vex::sysinfo
