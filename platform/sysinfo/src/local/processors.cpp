#include "local/processors.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sys/utsname.h>

#include "local/stanzas.h"
#include "vex/lib/number_text.h"

namespace vex::sysinfo {
namespace {

constexpr std::int64_t kCentralProcessor = 3;    // ProcessorType
constexpr std::uint8_t kProcessorStructure = 4;  // SMBIOS processor information
constexpr std::size_t kExternalClockOffset = 0x12;
constexpr std::size_t kStatusOffset = 0x18;
constexpr std::uint8_t kSocketPopulated = 0x40;

struct ArchitectureCode {
  std::string_view machine;
  std::int64_t architecture;  // WMI's code
  std::int64_t addressWidth;
};

constexpr ArchitectureCode kArchitectures[] = {
    {"x86_64", 9, 64}, {"i686", 0, 32}, {"i586", 0, 32}, {"i386", 0, 32}, {"aarch64", 12, 64}, {"ia64", 6, 64},
};

std::string machineArchitecture(const RootFiles& files) {
  std::string machine = files.readValue("proc/sys/kernel/arch");
  utsname names{};
  // Older kernels lack the arch file; the running kernel still answers for its own root.
  if (machine.empty() && files.isMachineRoot() && uname(&names) == 0) machine = names.machine;
  return machine;
}

std::int64_t cacheSizeKb(const std::string& size) {
  const bool megabytes = size.ends_with('M');
  const auto number = lib::ParseInt64(std::string_view(size).substr(0, size.find_first_not_of("0123456789")));
  return number.value_or(0) * (megabytes ? 1024 : 1);
}

// Level 2 caches shared by several processors count once.
std::int64_t level2CacheKb(const RootFiles& files, const std::vector<std::string>& cpus) {
  std::set<std::string> seen;
  std::int64_t total = 0;
  for (const std::string& cpu : cpus) {
    const std::string cacheFolder = "sys/devices/system/cpu/cpu" + cpu + "/cache/";
    for (const std::string& index : files.list(cacheFolder)) {
      const std::string folder = cacheFolder + index + "/";
      if (files.readValue(folder + "level") != "2") continue;
      if (seen.insert(files.readValue(folder + "shared_cpu_list") + "/" + index).second)
        total += cacheSizeKb(files.readValue(folder + "size"));
    }
  }
  return total;
}

std::int64_t maxClockMhz(const RootFiles& files, const std::string& cpu, const ValueRow& block) {
  const auto khz = lib::ParseInt64(files.readValue("sys/devices/system/cpu/cpu" + cpu + "/cpufreq/cpuinfo_max_freq"));
  if (khz) return *khz / 1000;
  const std::string mhz = block.text("cpu MHz");
  double value = 0;
  std::from_chars(mhz.data(), mhz.data() + mhz.size(), value);
  return std::llround(value);
}

struct Package {
  std::int64_t physicalId = 0;
  ValueRow firstBlock;
  std::vector<std::string> cpus;
};

ValueRow packageRow(const RootFiles& files, const Package& package, const std::string& machine,
                    const SmbiosStructure* socket) {
  const ValueRow& block = package.firstBlock;
  ValueRow row;
  row.set("DeviceID", "CPU" + std::to_string(package.physicalId));
  row.set("Name", block.text("model name"));
  row.set("Manufacturer", block.text("vendor_id"));
  row.set("ProcessorType", kCentralProcessor);
  for (const ArchitectureCode& code : kArchitectures)
    if (code.machine == machine) {
      row.set("Architecture", code.architecture);
      row.set("AddressWidth", code.addressWidth);
    }
  // x86 reports the model in the high byte and the stepping in the low byte.
  const auto model = lib::ParseInt64(block.text("model"));
  const auto stepping = lib::ParseInt64(block.text("stepping"));
  if (model && stepping) row.set("Revision", *model << 8 | *stepping);
  row.set("MaxClockSpeed", maxClockMhz(files, package.cpus.front(), block));
  row.set("L2CacheSize", level2CacheKb(files, package.cpus));
  if (socket && socket->wordAt(kExternalClockOffset) != 0)
    row.set("ExtClock", std::int64_t{socket->wordAt(kExternalClockOffset)});
  return row;
}

}  // namespace

ValueRows processorRows(const RootFiles& files, const std::vector<SmbiosStructure>& smbios) {
  std::map<std::int64_t, Package> packages;
  for (const ValueRow& block : parseStanzas(files.read("proc/cpuinfo"))) {
    if (block.isNull("processor")) continue;
    const std::int64_t physicalId = lib::ParseInt64(block.text("physical id")).value_or(0);
    Package& package = packages[physicalId];
    if (package.cpus.empty()) {
      package.physicalId = physicalId;
      package.firstBlock = block;
    }
    package.cpus.push_back(block.text("processor"));
  }
  std::vector<SmbiosStructure> sockets;
  for (const SmbiosStructure& socket : structuresOfType(smbios, kProcessorStructure))
    if (socket.byteAt(kStatusOffset) & kSocketPopulated) sockets.push_back(socket);

  const std::string machine = machineArchitecture(files);
  ValueRows rows;
  for (const auto& [id, package] : packages)
    rows.push_back(packageRow(files, package, machine, rows.size() < sockets.size() ? &sockets[rows.size()] : nullptr));
  return rows;
}

}  // namespace vex::sysinfo
