/*
 * Finds the console user in the fixed-size login records of run/utmp, and turns the lines of
 * etc/passwd into account rows. Both read through MachineFiles, so a file that cannot be read
 * gives an empty name or no rows.
 */
#include "local/user_accounts.h"

#include <cstring>
#include <utmp.h>

#include "text_util.h"

namespace vex::sysinfo {
namespace {

// A utmp text field may fill its whole array with no terminating NUL, so the copy stops at the
// first NUL or at the field's size.
std::string Field(const char* text, std::size_t capacity) { return std::string(text, strnlen(text, capacity)); }

}  // namespace

std::string ConsoleUser(const MachineFiles& files) {
  const std::string records = files.Read("run/utmp");
  // Records are read as whole structs; a partial record shorter than one utmp at the end is
  // ignored.
  for (std::size_t offset = 0; offset + sizeof(utmp) <= records.size(); offset += sizeof(utmp)) {
    utmp record;
    std::memcpy(&record, records.data() + offset, sizeof record);
    const std::string host = Field(record.ut_host, sizeof record.ut_host);
    // A display such as ":0" is local; a host name means a remote login.
    if (record.ut_type == USER_PROCESS && record.ut_user[0] != '\0' && (host.empty() || host.front() == ':'))
      return Field(record.ut_user, sizeof record.ut_user);
  }
  return {};
}

ValueRows UserAccountRows(const MachineFiles& files) {
  ValueRows rows;
  const std::string passwd = files.Read("etc/passwd");
  for (const std::string_view line : SplitLines(passwd)) {
    std::vector<std::string_view> fields;
    // The loop runs while start equals the line's size, so a trailing colon gives a final empty
    // field: "a:b:" splits into "a", "b" and "".
    for (std::size_t start = 0; start <= line.size();) {
      const auto end = std::min(line.find(':', start), line.size());
      fields.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    if (fields.size() < 5 || fields[0].empty()) continue;
    const std::string name(fields[0]);
    rows.push_back({{"Caption", name}, {"Name", name}, {"FullName", std::string(fields[4].substr(0, fields[4].find(',')))}});
  }
  return rows;
}

}  // namespace vex::sysinfo
