/*
 * Splits the raw SMBIOS table into structures and gives bounds-checked access to their fields.
 * ParseSmbiosTable walks the table in order and finds each structure's start by skipping the
 * previous formatted area and the string set after it. The accessors return 0 or an empty string
 * instead of reading past a short structure.
 */
#include "local/smbios.h"

namespace vex::sysinfo {
namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::uint8_t kEndOfTable = 127;

}  // namespace

std::uint8_t SmbiosStructure::ByteAt(std::size_t offset) const {
  return offset < formatted.size() ? static_cast<std::uint8_t>(formatted[offset]) : 0;
}

std::uint16_t SmbiosStructure::WordAt(std::size_t offset) const {
  if (offset + 1 >= formatted.size()) return 0;
  // Little-endian: bytes 0x34 then 0x12 give 0x1234. A word needs both bytes inside the formatted
  // area.
  return static_cast<std::uint16_t>(ByteAt(offset) | ByteAt(offset + 1) << 8);
}

std::string SmbiosStructure::StringAt(std::size_t offset) const {
  const std::size_t number = ByteAt(offset);
  // String numbers count from 1; 0 means the field has no string.
  return number >= 1 && number <= strings.size() ? strings[number - 1] : std::string();
}

std::vector<SmbiosStructure> ParseSmbiosTable(std::string_view table) {
  std::vector<SmbiosStructure> structures;
  std::size_t pos = 0;
  while (pos + kHeaderSize <= table.size()) {
    SmbiosStructure structure;
    structure.type = static_cast<std::uint8_t>(table[pos]);
    const std::size_t length = static_cast<std::uint8_t>(table[pos + 1]);
    // A length shorter than the header or running past the table stops the walk, since no later
    // start could be trusted.
    if (length < kHeaderSize || pos + length > table.size()) break;
    structure.formatted = std::string(table.substr(pos, length));
    std::size_t next = pos + length;
    // A structure without strings ends in two NULs right after its formatted area.
    if (table.substr(next, 2) == std::string_view("\0\0", 2)) {
      next += 2;
    } else {
      bool complete = false;
      while (!complete) {
        const std::size_t end = table.find('\0', next);
        // A string set with no terminating NUL drops this structure and returns the ones parsed so
        // far.
        if (end == std::string_view::npos) return structures;
        structure.strings.emplace_back(table.substr(next, end - next));
        next = end + 1;
        // The set ends when the byte after a string's NUL is another NUL; the ++next below skips
        // that byte.
        complete = next < table.size() && table[next] == '\0';
      }
      ++next;
    }
    structures.push_back(std::move(structure));
    // The end-of-table structure stops the walk even when bytes follow it.
    if (structures.back().type == kEndOfTable) break;
    pos = next;
  }
  return structures;
}

std::vector<SmbiosStructure> StructuresOfType(const std::vector<SmbiosStructure>& table, std::uint8_t type) {
  std::vector<SmbiosStructure> result;
  for (const SmbiosStructure& structure : table)
    if (structure.type == type) result.push_back(structure);
  return result;
}

}  // namespace vex::sysinfo
