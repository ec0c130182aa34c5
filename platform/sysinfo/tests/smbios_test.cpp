/*
 * Checks ParseSmbiosTable on tables built with SmbiosStructureBytes. It covers reading bytes and
 * numbered strings by offset, stopping after the end-of-table structure (type 127), and keeping
 * every structure read before a damaged one.
 */
#include "local/smbios.h"

#include <gtest/gtest.h>

#include "local_fixture.h"

namespace vex::sysinfo {
namespace {

TEST(Smbios, ReadsFieldsAndStringsOfEachStructure) {
  // The first structure has type 9 and length 0x11; offset 0x04 holds string number 2 and offset
  // 0x07 holds 4, and the structure has two strings.
  const std::string table = SmbiosStructureBytes(9, 0x11, {{0x04, {2}}, {0x07, {4}}}, {"first", "PCIe x16"}) +
                            SmbiosStructureBytes(1, 0x08, {}, {}) + SmbiosStructureBytes(127, 4, {}, {});
  const auto structures = ParseSmbiosTable(table);
  ASSERT_EQ(structures.size(), 3u);
  // String number 2 gives "PCIe x16", the second string, so string numbers count from 1.
  EXPECT_EQ(structures[0].StringAt(0x04), "PCIe x16");
  EXPECT_EQ(structures[0].ByteAt(0x07), 4);
  EXPECT_EQ(structures[0].StringAt(0x07), "");  // string number 4 of 2
  EXPECT_EQ(structures[1].type, 1);
  EXPECT_EQ(structures[1].ByteAt(0x20), 0);  // beyond the structure
  // StructuresOfType selects by type, so only the first of the three structures matches 9.
  EXPECT_EQ(StructuresOfType(structures, 9).size(), 1u);
}

TEST(Smbios, EndsAtTheEndOfTableStructure) {
  const std::string table = SmbiosStructureBytes(127, 4, {}, {}) + SmbiosStructureBytes(9, 0x11, {}, {"after the end"});
  // The count is 1, so the type 127 structure itself is kept and what follows it is dropped.
  EXPECT_EQ(ParseSmbiosTable(table).size(), 1u);
}

struct MalformedCase {
  std::string name;
  std::string table;
  std::size_t complete;  // structures read before the damage
};

std::ostream& operator<<(std::ostream& out, const MalformedCase& c) { return out << c.name; }

// One well-formed structure placed before each damaged tail, which is why every damaged case
// expects 1.
const std::string kSlot = SmbiosStructureBytes(9, 0x11, {{0x04, {1}}}, {"Slot"});

class MalformedSmbios : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSmbios, KeepsTheStructuresBeforeTheDamage) {
  EXPECT_EQ(ParseSmbiosTable(GetParam().table).size(), GetParam().complete);
}

// The last two cases append a copy of kSlot with its final one or two bytes cut off, damaging only
// how its string area ends.
INSTANTIATE_TEST_SUITE_P(
    Tables, MalformedSmbios,
    ::testing::Values(MalformedCase{"Empty", "", 0}, MalformedCase{"HeaderCut", kSlot + std::string("\x09\x11", 2), 1},
                    MalformedCase{"LengthBelowHeader", kSlot + std::string("\x09\x02\x00\x00\x00\x00", 6), 1},
                    MalformedCase{"LengthPastTheEnd", kSlot + std::string("\x09\x40\x00\x00", 4), 1},
                    MalformedCase{"StringsUnterminated", kSlot + kSlot.substr(0, kSlot.size() - 2), 1},
                    MalformedCase{"LastStringWithoutSecondNul", kSlot + kSlot.substr(0, kSlot.size() - 1), 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::sysinfo
