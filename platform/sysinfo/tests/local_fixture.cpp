/*
 * Builds the test machine in a new temporary folder. The constructor copies the fixture tree,
 * writes the binary SMBIOS table and the login records, and sets the modification times of two
 * package list files. The destructor removes the folder. SmbiosStructureBytes lays out a single
 * SMBIOS structure. SortedValues and SortedRows let rows compare whatever order their values were
 * set in, and PrintTo lets gtest show values in failure messages.
 */
#include "local_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utmp.h>

namespace vex::sysinfo {

namespace fs = std::filesystem;

namespace {

// Paths relative to the root. LockRootOnlyFiles removes every permission from each of these files.
const char* const kRootOnlyFiles[] = {"sys/class/dmi/id/product_serial", "sys/firmware/dmi/tables/DMI"};

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Holds three processor structures, the second with an empty socket, then two slot structures and
// the end-of-table structure. The local tests expect two processors and two slots from it.
std::string SmbiosTable() {
  constexpr std::uint8_t kPopulated = 0x41;  // socket populated, CPU enabled
  return SmbiosStructureBytes(4, 0x2A, {{0x12, {100, 0}}, {0x18, {kPopulated}}}, {"CPU 1"}) +
         SmbiosStructureBytes(4, 0x2A, {{0x12, {133, 0}}, {0x18, {0}}}, {"CPU 2 (empty)"}) +
         SmbiosStructureBytes(4, 0x2A, {{0x12, {66, 0}}, {0x18, {kPopulated}}}, {"CPU 3"}) +
         SmbiosStructureBytes(9, 0x11, {{0x04, {1}}, {0x07, {4}}, {0x0C, {0x02}}}, {"PCIe Slot 1"}) +
         SmbiosStructureBytes(9, 0x11, {{0x04, {1}}, {0x07, {3}}}, {"PCIe Slot 2"}) + SmbiosStructureBytes(127, 4, {}, {});
}

utmp LoginRecord(short type, const char* user, const char* line, const char* host) {
  // Value-initialised, so every field not set below is zero.
  utmp record{};
  record.ut_type = type;
  std::strncpy(record.ut_user, user, sizeof record.ut_user);
  std::strncpy(record.ut_line, line, sizeof record.ut_line);
  std::strncpy(record.ut_host, host, sizeof record.ut_host);
  return record;
}

// A remote login and a finished one come before the user at the local display.
std::string LoginRecords() {
  const utmp records[] = {LoginRecord(USER_PROCESS, "bob", "pts/0", "10.1.2.3"),
                          LoginRecord(DEAD_PROCESS, "carl", "tty2", ""),
                          LoginRecord(USER_PROCESS, "ann", "tty7", ":0")};
  // The records are written back to back as raw bytes, one utmp record after another.
  return std::string(reinterpret_cast<const char*>(records), sizeof records);
}

void SetModified(const fs::path& path, std::chrono::sys_seconds time) {
  fs::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

}  // namespace

std::string SmbiosStructureBytes(std::uint8_t type, std::uint8_t length, std::initializer_list<SmbiosBytes> fields,
                            std::initializer_list<std::string> strings) {
  // The formatted area starts zeroed, so fields not given read as 0. Every field's offset plus its
  // size must fit within `length`.
  std::string structure(length, '\0');
  structure[0] = static_cast<char>(type);
  structure[1] = static_cast<char>(length);
  for (const SmbiosBytes& field : fields)
    std::copy(field.bytes.begin(), field.bytes.end(), structure.begin() + static_cast<std::ptrdiff_t>(field.offset));
  for (const std::string& text : strings) structure += text + '\0';
  // Each string ends with its own zero, and one more zero ends the set. With {"CPU 1"}, the text
  // after the formatted area is "CPU 1\0\0". With no strings, the set is two zeros on their own.
  structure += strings.size() == 0 ? std::string(2, '\0') : std::string(1, '\0');
  return structure;
}

FixtureMachine::FixtureMachine() {
  // mkdtemp fills in the trailing X characters in place, so the pattern then holds the path of the
  // created folder.
  std::string pattern = (fs::temp_directory_path() / "vex-sysinfo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern;
  // Readable for the unprivileged user the unreadable-file tests read as.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // Symbolic links are copied as links, so the tree keeps its links instead of copies of their
  // targets.
  fs::copy(VEX_SYSINFO_FIXTURE, root_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  WriteFile(root_ / "sys/firmware/dmi/tables/DMI", SmbiosTable());
  WriteFile(root_ / "run/utmp", LoginRecords());
  using namespace std::chrono;
  // These modification times are the install dates that the software test expects for the two
  // packages.
  SetModified(root_ / "var/lib/dpkg/info/bash.list", sys_days{2023y / May / 4} + 12h);
  SetModified(root_ / "var/lib/dpkg/info/libc6:amd64.list", sys_days{2024y / January / 31} + 23h + 30min);
}

FixtureMachine::~FixtureMachine() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws, even when the folder is already gone.
  fs::remove_all(root_, ignored);
}

void FixtureMachine::LockRootOnlyFiles() const {
  for (const char* file : kRootOnlyFiles) fs::permissions(root_ / file, fs::perms::none);
}

std::vector<NamedValue> SortedValues(const ValueRow& row) {
  std::vector<NamedValue> values = row.Values();
  std::sort(values.begin(), values.end(), [](const NamedValue& a, const NamedValue& b) { return a.name < b.name; });
  return values;
}

std::vector<std::vector<NamedValue>> SortedRows(const ValueRows& rows) {
  std::vector<std::vector<NamedValue>> result;
  for (const ValueRow& row : rows) result.push_back(SortedValues(row));
  return result;
}

void PrintTo(const NamedValue& value, std::ostream* out) {
  // Text values are quoted, so an empty string shows as "" and the text "1" can be told apart from
  // the number 1.
  const char* quote = value.value.Get<std::string>() ? "\"" : "";
  *out << value.name << "=" << quote << lib::VarToStr(value.value) << quote;
}

}  // namespace vex::sysinfo
