// Test support: a writable copy of the fixture machine tree, completed with what git cannot
// hold (the binary SMBIOS table and login records, file times), and row printing for gtest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

// One SMBIOS structure: header, a zero-filled formatted area of `length` bytes with the given
// bytes at their offsets, then the strings.
struct SmbiosBytes {
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};
std::string SmbiosStructureBytes(std::uint8_t type, std::uint8_t length, std::initializer_list<SmbiosBytes> fields,
                            std::initializer_list<std::string> strings);

class FixtureMachine {
public:
  FixtureMachine();
  ~FixtureMachine();
  FixtureMachine(const FixtureMachine&) = delete;
  FixtureMachine& operator=(const FixtureMachine&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Makes the files that only root may read on a real machine unreadable to the caller.
  void LockRootOnlyFiles() const;

private:
  std::filesystem::path root_;
};

// A row's values sorted by name, so rows compare whatever order a source sets them in.
std::vector<NamedValue> SortedValues(const ValueRow& row);
std::vector<std::vector<NamedValue>> SortedRows(const ValueRows& rows);

void PrintTo(const NamedValue& value, std::ostream* out);

}  // namespace vex::sysinfo
