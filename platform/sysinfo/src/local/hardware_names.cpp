/*
 * Reads an ids database into two hash maps. Each top-level line sets the current vendor and
 * records its name. Each line indented by one tab records a device name under that vendor, keyed
 * by the vendor and device ids together. Load parses the first non-empty file of its two folders,
 * and the lookups return an empty string for an unknown id.
 */
#include "local/hardware_names.h"

#include <optional>

#include "text_util.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

struct IdLine {
  std::uint16_t id;
  std::string name;
};

// "xxxx  name" after `tabs` tab characters.
std::optional<IdLine> ParseIdLine(std::string_view line, std::size_t tabs) {
  // Needs exactly `tabs` tabs, four hex digits, a space and at least one more character. A line
  // with two tabs fails for tabs 1, because its first non-tab is at 2; this keeps deeper nested
  // lines out of the device map.
  if (line.size() < tabs + 6 || line.find_first_not_of('\t') != tabs) return std::nullopt;
  const std::string_view id = line.substr(tabs, 4);
  if (line[tabs + 4] != ' ') return std::nullopt;
  const auto value = ParseHex(id);
  if (!value) return std::nullopt;
  // The name is what follows the separating space, trimmed of the second space and any trailing
  // blanks.
  return IdLine{static_cast<std::uint16_t>(*value), std::string(lib::Trim(line.substr(tabs + 5)))};
}

std::uint32_t DeviceKey(std::uint16_t vendorId, std::uint16_t deviceId) {
  // Vendor in the high 16 bits and device in the low ones: vendor 0x8086 and device 0x1234 give
  // 0x80861234, so one map holds every vendor's devices without clashes.
  return static_cast<std::uint32_t>(vendorId) << 16 | deviceId;
}

}  // namespace

HardwareNames HardwareNames::Parse(std::string_view idsText) {
  HardwareNames names;
  std::optional<std::uint16_t> vendor;
  for (const std::string_view line : SplitLines(idsText)) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() != '\t') {
      const auto entry = ParseIdLine(line, 0);
      // A top-level line that does not parse clears the vendor, so the tab lines under it are not
      // taken as devices of the previous vendor.
      vendor = entry ? std::optional(entry->id) : std::nullopt;
      if (entry) names.vendors_[entry->id] = entry->name;
    } else if (const auto entry = ParseIdLine(line, 1); entry && vendor) {
      names.devices_[DeviceKey(*vendor, entry->id)] = entry->name;
    }
  }
  return names;
}

HardwareNames HardwareNames::Load(const MachineFiles& files, std::string_view fileName) {
  for (const std::string_view folder : {"usr/share/hwdata/", "usr/share/misc/"}) {
    const std::string text = files.Read(std::string(folder) + std::string(fileName));
    // An empty read counts as absent, so a missing or empty hwdata file falls through to the misc
    // folder.
    if (!text.empty()) return Parse(text);
  }
  return {};
}

std::string HardwareNames::Vendor(std::uint16_t vendorId) const {
  const auto it = vendors_.find(vendorId);
  return it == vendors_.end() ? std::string() : it->second;
}

std::string HardwareNames::Device(std::uint16_t vendorId, std::uint16_t deviceId) const {
  const auto it = devices_.find(DeviceKey(vendorId, deviceId));
  return it == devices_.end() ? std::string() : it->second;
}

}  // namespace vex::sysinfo
