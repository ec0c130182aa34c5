// The SMBIOS structure table as sysfs gives it (sys/firmware/dmi/tables/DMI, readable by root
// only). Each structure: type, length and handle, the formatted area, then its strings, each
// ending in NUL, the set ending in a second NUL. A truncated or malformed table ends the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

struct SmbiosStructure {
  std::uint8_t type = 0;
  std::string formatted;  // header included, so field offsets count from the structure's first byte
  std::vector<std::string> strings;

  // 0 when the structure is too short to hold the field.
  std::uint8_t ByteAt(std::size_t offset) const;
  std::uint16_t WordAt(std::size_t offset) const;
  // The string whose number the byte at `offset` holds; empty for 0 or a number out of range.
  std::string StringAt(std::size_t offset) const;
};

std::vector<SmbiosStructure> ParseSmbiosTable(std::string_view table);
std::vector<SmbiosStructure> StructuresOfType(const std::vector<SmbiosStructure>& table, std::uint8_t type);

}  // namespace vex::sysinfo
