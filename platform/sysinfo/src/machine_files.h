// The files of a machine as the inventory reads them, wherever the machine is: below a root
// folder of this machine, or over SFTP on a remote one. Every read that fails, for a missing or a
// root-only file alike, gives an empty result.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

class MachineFiles {
public:
  virtual ~MachineFiles() = default;

  // Paths are relative to the machine's root, without a leading "/".
  virtual std::string Read(std::string_view path) const = 0;
  virtual std::vector<std::string> List(std::string_view folder) const = 0;  // entry names, sorted
  virtual bool Exists(std::string_view path) const = 0;
  // The path with every link resolved, relative to the root; empty when it does not resolve.
  virtual std::string Resolve(std::string_view path) const = 0;
  virtual std::optional<std::time_t> Modified(std::string_view path) const = 0;

  // The machine's own facts beside its files: minutes east of UTC at that time on the machine's
  // clock, and its kernel's machine name ("x86_64"), empty when unknown.
  virtual std::int32_t UtcOffsetMinutes(std::time_t time) const = 0;
  virtual std::string KernelMachine() const = 0;

  std::string ReadValue(std::string_view path) const;  // trimmed, as sysfs attributes are read
};

}  // namespace vex::sysinfo
