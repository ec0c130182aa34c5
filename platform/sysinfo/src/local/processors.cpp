/*
 * Groups /proc/cpuinfo's per-thread blocks by physical id into packages and makes one row per
 * package from the package's first block. It adds the maximum clock from cpufreq and the L2 total
 * from the sysfs cache folders. When SMBIOS processor structures exist for populated sockets, it
 * also adds the external clock. Packages come out in physical id order and are paired by position
 * with the populated sockets in table order.
 */
#include "local/processors.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "local/stanzas.h"
#include "vex/lib/number_text.h"

namespace vex::sysinfo {
namespace {

constexpr std::int64_t kCentralProcessor = 3;    // ProcessorType
constexpr std::uint8_t kProcessorStructure = 4;  // SMBIOS processor information
constexpr std::size_t kExternalClockOffset = 0x12;
constexpr std::size_t kStatusOffset = 0x18;
// Bit 6 of the socket status byte, set when the socket holds a processor.
constexpr std::uint8_t kSocketPopulated = 0x40;

struct ArchitectureCode {
  std::string_view machine;
  std::int64_t architecture;  // WMI's code
  std::int64_t addressWidth;
};

// Maps the machine name to WMI's architecture code and address width. A machine not listed leaves
// both columns unset.
constexpr ArchitectureCode kArchitectures[] = {
    {"x86_64", 9, 64}, {"i686", 0, 32}, {"i586", 0, 32}, {"i386", 0, 32}, {"aarch64", 12, 64}, {"ia64", 6, 64},
};

std::string MachineArchitecture(const MachineFiles& files) {
  // Older kernels lack the arch file; the machine's kernel still answers.
  const std::string machine = files.ReadValue("proc/sys/kernel/arch");
  return machine.empty() ? files.KernelMachine() : machine;
}

std::int64_t CacheSizeKb(const std::string& size) {
  // Handles sysfs sizes such as "512K" or "2M": the digits up to the first non-digit, times 1024
  // for a trailing M. "2M" gives 2048, "512K" gives 512, and unparsable text gives 0.
  const bool megabytes = size.ends_with('M');
  const auto number = lib::ParseInt64(std::string_view(size).substr(0, size.find_first_not_of("0123456789")));
  return number.value_or(0) * (megabytes ? 1024 : 1);
}

// Level 2 caches shared by several processors count once.
std::int64_t Level2CacheKb(const MachineFiles& files, const std::vector<std::string>& cpus) {
  std::set<std::string> seen;
  std::int64_t total = 0;
  for (const std::string& cpu : cpus) {
    const std::string cacheFolder = "sys/devices/system/cpu/cpu" + cpu + "/cache/";
    for (const std::string& index : files.List(cacheFolder)) {
      const std::string folder = cacheFolder + index + "/";
      if (files.ReadValue(folder + "level") != "2") continue;
      // The key is the sharing CPU list plus the index folder name. Threads 0 and 1 both seeing
      // index2 shared by "0-1" add its size once.
      if (seen.insert(files.ReadValue(folder + "shared_cpu_list") + "/" + index).second)
        total += CacheSizeKb(files.ReadValue(folder + "size"));
    }
  }
  return total;
}

std::int64_t MaxClockMhz(const MachineFiles& files, const std::string& cpu, const ValueRow& block) {
  const auto khz = lib::ParseInt64(files.ReadValue("sys/devices/system/cpu/cpu" + cpu + "/cpufreq/cpuinfo_max_freq"));
  // cpufreq reports kHz, so 3600000 becomes 3600.
  if (khz) return *khz / 1000;
  const std::string mhz = block.Text("cpu MHz");
  double value = 0;
  // Falls back to cpuinfo's current MHz: "2394.454" rounds to 2394. Unparsable text leaves the
  // value at 0.
  std::from_chars(mhz.data(), mhz.data() + mhz.size(), value);
  return std::llround(value);
}

struct Package {
  std::int64_t physicalId = 0;
  ValueRow firstBlock;
  std::vector<std::string> cpus;
};

ValueRow PackageRow(const MachineFiles& files, const Package& package, const std::string& machine,
                    const SmbiosStructure* socket) {
  const ValueRow& block = package.firstBlock;
  ValueRow row;
  row.Set("DeviceID", "CPU" + std::to_string(package.physicalId));
  row.Set("Name", block.Text("model name"));
  row.Set("Manufacturer", block.Text("vendor_id"));
  row.Set("ProcessorType", kCentralProcessor);
  for (const ArchitectureCode& code : kArchitectures)
    if (code.machine == machine) {
      row.Set("Architecture", code.architecture);
      row.Set("AddressWidth", code.addressWidth);
    }
  // x86 reports the model in the high byte and the stepping in the low byte.
  const auto model = lib::ParseInt64(block.Text("model"));
  const auto stepping = lib::ParseInt64(block.Text("stepping"));
  // Model 158 and stepping 10 give 158 << 8 | 10 = 40458. The column is set only when both parse.
  if (model && stepping) row.Set("Revision", *model << 8 | *stepping);
  // cpus is never empty, because a package exists only after a block has been added to it.
  row.Set("MaxClockSpeed", MaxClockMhz(files, package.cpus.front(), block));
  row.Set("L2CacheSize", Level2CacheKb(files, package.cpus));
  if (socket && socket->WordAt(kExternalClockOffset) != 0)
    row.Set("ExtClock", std::int64_t{socket->WordAt(kExternalClockOffset)});
  return row;
}

}  // namespace

ValueRows ProcessorRows(const MachineFiles& files, const std::vector<SmbiosStructure>& smbios) {
  std::map<std::int64_t, Package> packages;
  for (const ValueRow& block : ParseStanzas(files.Read("proc/cpuinfo"))) {
    // Blocks without a processor key are not threads and are skipped.
    if (block.IsNull("processor")) continue;
    // Without a physical id, every thread falls into package 0.
    const std::int64_t physicalId = lib::ParseInt64(block.Text("physical id")).value_or(0);
    Package& package = packages[physicalId];
    // The first thread seen for an id fixes the package's id and the block its columns come from.
    if (package.cpus.empty()) {
      package.physicalId = physicalId;
      package.firstBlock = block;
    }
    package.cpus.push_back(block.Text("processor"));
  }
  std::vector<SmbiosStructure> sockets;
  for (const SmbiosStructure& socket : StructuresOfType(smbios, kProcessorStructure))
    if (socket.ByteAt(kStatusOffset) & kSocketPopulated) sockets.push_back(socket);

  const std::string machine = MachineArchitecture(files);
  ValueRows rows;
  for (const auto& [id, package] : packages)
    rows.push_back(PackageRow(files, package, machine, rows.size() < sockets.size() ? &sockets[rows.size()] : nullptr));
  return rows;
}

}  // namespace vex::sysinfo
