// The files of this machine below a root folder ("/" for this machine, a fixture tree in tests).
#pragma once

#include <filesystem>

#include "machine_files.h"

namespace vex::sysinfo {

class RootFiles final : public MachineFiles {
public:
  explicit RootFiles(std::filesystem::path root);

  std::string Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  bool Exists(std::string_view path) const override;
  std::string Resolve(std::string_view path) const override;
  std::optional<std::time_t> Modified(std::string_view path) const override;
  std::int32_t UtcOffsetMinutes(std::time_t time) const override;
  // The running kernel's, for the machine's own root only.
  std::string KernelMachine() const override;

private:
  std::filesystem::path root_;
};

}  // namespace vex::sysinfo
