/*
 * Builds the single rows of a machine from files under its root: sysfs DMI attributes, os-release,
 * procfs tables and the host name files. Each row function reads what it needs from MachineFiles
 * and sets the columns it can fill. The motherboard row instead takes the already listed PnP
 * devices. The helpers here parse the text formats involved: shell-quoted variables, procfs key
 * tables and the BIOS date.
 */
#include "local/machine_rows.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "local/local_clock.h"
#include "local/user_accounts.h"
#include "text_util.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::sysinfo {
namespace {

constexpr std::string_view kDmi = "sys/class/dmi/id/";

std::string Dmi(const MachineFiles& files, std::string_view attribute) {
  return files.ReadValue(std::string(kDmi) + std::string(attribute));
}

// The value of `key` in "KEY=value" lines (os-release), without its shell quoting.
std::string ShellVariable(std::string_view text, std::string_view key) {
  const std::string prefix = std::string(key) + "=";
  for (std::string_view line : SplitLines(text)) {
    line = lib::Trim(line);
    if (!line.starts_with(prefix)) continue;
    std::string_view value = line.substr(prefix.size());
    // Strips one pair of matching quotes, so "\"Debian 12\"" becomes "Debian 12". A lone or
    // mismatched quote stays in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // A backslash makes the next character literal. A trailing backslash has nothing after it
      // and is kept as is.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      plain += value[i];
    }
    return plain;
  }
  return {};
}

// The first line of a file that is not a comment.
std::string FirstLine(const std::string& text) {
  for (std::string_view line : SplitLines(text)) {
    line = lib::Trim(line);
    if (!line.empty() && line.front() != '#') return std::string(line);
  }
  return {};
}

std::string HostName(const MachineFiles& files) {
  const std::string name = FirstLine(files.Read("etc/hostname"));
  // etc/hostname wins. The kernel's host name is used when that file is missing or holds only
  // comments and blanks.
  return name.empty() ? files.ReadValue("proc/sys/kernel/hostname") : name;
}

// A line "key value ..." of a procfs table: the number after the key.
std::optional<std::int64_t> ProcNumber(const std::string& text, std::string_view key) {
  for (const std::string_view line : SplitLines(text)) {
    if (!line.starts_with(key)) continue;
    // Takes the first line starting with the key. "MemTotal:   16318864 kB" gives 16318864, with
    // the unit after the space dropped.
    const std::string_view rest = lib::Trim(line.substr(key.size()));
    return lib::ParseInt64(rest.substr(0, rest.find(' ')));
  }
  return std::nullopt;
}

// sysfs gives the BIOS date as "mm/dd/yyyy".
Value BiosDate(const std::string& text) {
  // Only the exact ten-character form passes: "03/15/2021" gives month 3, day 15, year 2021. Any
  // other length or an impossible date yields a null value.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return {};
  const auto month = lib::ParseInt32(text.substr(0, 2));
  const auto day = lib::ParseInt32(text.substr(3, 2));
  const auto year = lib::ParseInt32(text.substr(6, 4));
  if (!month || !day || !year || !lib::IsValidDate(*year, *month, *day)) return {};
  return lib::EncodeDateTime({*year, *month, *day});
}

}  // namespace

std::string ComputerName(const MachineFiles& files) {
  const std::string name = HostName(files);
  // Without a dot the whole name is returned; "db1.lan" gives "db1".
  return name.substr(0, name.find('.'));
}

ValueRow ComputerSystemRow(const MachineFiles& files) {
  const std::string host = HostName(files);
  const auto dot = host.find('.');
  ValueRow row;
  row.Set("Name", ComputerName(files));
  // The domain is everything after the first dot, and the column is set only when a dot exists.
  if (dot != std::string::npos) row.Set("Domain", host.substr(dot + 1));
  row.Set("Manufacturer", Dmi(files, "sys_vendor"));
  row.Set("Model", Dmi(files, "product_name"));
  // MemTotal is in kibibytes, so it is multiplied by 1024 for bytes. Without the line the column
  // stays unset.
  if (const auto kb = ProcNumber(files.Read("proc/meminfo"), "MemTotal:")) row.Set("TotalPhysicalMemory", *kb * 1024);
  row.Set("UserName", ConsoleUser(files));
  // The offset at the current moment, in minutes east of UTC: 120 for UTC+2.
  row.Set("CurrentTimeZone", std::int64_t{files.UtcOffsetMinutes(std::time(nullptr))});
  return row;
}

ValueRow ComputerSystemProductRow(const MachineFiles& files) {
  return {{"IdentifyingNumber", Dmi(files, "product_serial")}};
}

ValueRow OperatingSystemRow(const MachineFiles& files) {
  std::string release = files.Read("etc/os-release");
  if (release.empty()) release = files.Read("usr/lib/os-release");
  std::string caption = ShellVariable(release, "PRETTY_NAME");
  if (caption.empty()) caption = ShellVariable(release, "NAME");
  // btime is the boot moment in seconds since the epoch, which is then turned into the machine's
  // local time.
  const auto bootTime = ProcNumber(files.Read("proc/stat"), "btime");

  ValueRow row;
  row.Set("Caption", caption);
  row.Set("Version", ShellVariable(release, "VERSION_ID"));
  row.Set("BuildNumber", files.ReadValue("proc/sys/kernel/osrelease"));
  row.Set("LastBootupTime", bootTime ? Value(LocalDateTime(files, *bootTime)) : Value());
  return row;
}

ValueRow BiosRow(const MachineFiles& files) {
  return {{"Manufacturer", Dmi(files, "bios_vendor")},
          {"SMBIOSBIOSVersion", Dmi(files, "bios_version")},
          {"ReleaseDate", BiosDate(Dmi(files, "bios_date"))}};
}

ValueRow MotherboardRow(const std::vector<PnpDevice>& devices) {
  ValueRow row{{"DeviceID", std::string("Motherboard")}};
  // Any device that is not USB is a PCI device and marks PCI as the primary bus. With only USB
  // devices, or none, the column stays unset.
  if (std::any_of(devices.begin(), devices.end(), [](const PnpDevice& device) { return !device.isUsb; }))
    row.Set("PrimaryBusType", std::string("PCI"));
  return row;
}

}  // namespace vex::sysinfo
