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

std::string dmi(const RootFiles& files, std::string_view attribute) {
  return files.readValue(std::string(kDmi) + std::string(attribute));
}

// The value of `key` in "KEY=value" lines (os-release), without its shell quoting.
std::string shellVariable(std::string_view text, std::string_view key) {
  const std::string prefix = std::string(key) + "=";
  for (std::string_view line : splitLines(text)) {
    line = lib::Trim(line);
    if (!line.starts_with(prefix)) continue;
    std::string_view value = line.substr(prefix.size());
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      plain += value[i];
    }
    return plain;
  }
  return {};
}

// The first line of a file that is not a comment.
std::string firstLine(const std::string& text) {
  for (std::string_view line : splitLines(text)) {
    line = lib::Trim(line);
    if (!line.empty() && line.front() != '#') return std::string(line);
  }
  return {};
}

std::string hostName(const RootFiles& files) {
  const std::string name = firstLine(files.read("etc/hostname"));
  return name.empty() ? files.readValue("proc/sys/kernel/hostname") : name;
}

// A line "key value ..." of a procfs table: the number after the key.
std::optional<std::int64_t> procNumber(const std::string& text, std::string_view key) {
  for (const std::string_view line : splitLines(text)) {
    if (!line.starts_with(key)) continue;
    const std::string_view rest = lib::Trim(line.substr(key.size()));
    return lib::ParseInt64(rest.substr(0, rest.find(' ')));
  }
  return std::nullopt;
}

// sysfs gives the BIOS date as "mm/dd/yyyy".
Value biosDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return {};
  const auto month = lib::ParseInt32(text.substr(0, 2));
  const auto day = lib::ParseInt32(text.substr(3, 2));
  const auto year = lib::ParseInt32(text.substr(6, 4));
  if (!month || !day || !year || !lib::IsValidDate(*year, *month, *day)) return {};
  return lib::EncodeDateTime({*year, *month, *day});
}

}  // namespace

std::string computerName(const RootFiles& files) {
  const std::string name = hostName(files);
  return name.substr(0, name.find('.'));
}

ValueRow computerSystemRow(const RootFiles& files) {
  const std::string host = hostName(files);
  const auto dot = host.find('.');
  ValueRow row;
  row.set("Name", computerName(files));
  if (dot != std::string::npos) row.set("Domain", host.substr(dot + 1));
  row.set("Manufacturer", dmi(files, "sys_vendor"));
  row.set("Model", dmi(files, "product_name"));
  if (const auto kb = procNumber(files.read("proc/meminfo"), "MemTotal:")) row.set("TotalPhysicalMemory", *kb * 1024);
  row.set("UserName", consoleUser(files));
  row.set("CurrentTimeZone", std::int64_t{utcOffsetMinutes(std::time(nullptr))});
  return row;
}

ValueRow computerSystemProductRow(const RootFiles& files) {
  return {{"IdentifyingNumber", dmi(files, "product_serial")}};
}

ValueRow operatingSystemRow(const RootFiles& files) {
  std::string release = files.read("etc/os-release");
  if (release.empty()) release = files.read("usr/lib/os-release");
  std::string caption = shellVariable(release, "PRETTY_NAME");
  if (caption.empty()) caption = shellVariable(release, "NAME");
  const auto bootTime = procNumber(files.read("proc/stat"), "btime");

  ValueRow row;
  row.set("Caption", caption);
  row.set("Version", shellVariable(release, "VERSION_ID"));
  row.set("BuildNumber", files.readValue("proc/sys/kernel/osrelease"));
  row.set("LastBootupTime", bootTime ? Value(localDateTime(*bootTime)) : Value());
  return row;
}

ValueRow biosRow(const RootFiles& files) {
  return {{"Manufacturer", dmi(files, "bios_vendor")},
          {"SMBIOSBIOSVersion", dmi(files, "bios_version")},
          {"ReleaseDate", biosDate(dmi(files, "bios_date"))}};
}

ValueRow motherboardRow(const std::vector<PnpDevice>& devices) {
  ValueRow row{{"DeviceID", std::string("Motherboard")}};
  if (std::any_of(devices.begin(), devices.end(), [](const PnpDevice& device) { return !device.isUsb; }))
    row.set("PrimaryBusType", std::string("PCI"));
  return row;
}

}  // namespace vex::sysinfo
