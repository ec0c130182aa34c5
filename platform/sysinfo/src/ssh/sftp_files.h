// A remote machine's files as the inventory reads them, over one SSH connection.
#pragma once

#include <memory>

#include "machine_files.h"
#include "ssh/ssh_connection.h"

namespace vex::sysinfo {

class SftpFiles final : public MachineFiles {
public:
  // Asks the machine for its clock offset and kernel machine name once.
  explicit SftpFiles(std::unique_ptr<SshConnection> connection);

  std::string Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  bool Exists(std::string_view path) const override;
  std::string Resolve(std::string_view path) const override;
  std::optional<std::time_t> Modified(std::string_view path) const override;
  // The machine's offset when the session opened, for every time asked.
  std::int32_t UtcOffsetMinutes(std::time_t) const override { return utcOffsetMinutes_; }
  std::string KernelMachine() const override { return kernelMachine_; }

private:
  std::unique_ptr<SshConnection> connection_;
  std::int32_t utcOffsetMinutes_ = 0;
  std::string kernelMachine_;
};

}  // namespace vex::sysinfo
