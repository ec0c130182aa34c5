// An audit session that answers every query from a machine's files, wherever they are read.
#pragma once

#include <memory>
#include <optional>

#include "local/pnp_devices.h"
#include "local/smbios.h"
#include "machine_files.h"
#include "vex/sysinfo/audit_transport.h"
#include "vex/sysinfo/registry_tree.h"

namespace vex::sysinfo {

class MachineSession final : public AuditSession {
public:
  explicit MachineSession(std::unique_ptr<MachineFiles> files) : files_(std::move(files)) {}

  ValueRows Query(const QueryRequest& request) override;
  std::vector<std::string> Subkeys(std::string_view keyPath) override { return SoftwareKeys().Subkeys(keyPath); }
  ValueRow Values(std::string_view keyPath) override { return SoftwareKeys().Values(keyPath); }

private:
  // Read once per session, so that every query of one audit sees the same devices.
  struct Hardware {
    std::vector<PnpDevice> pnpDevices;
    std::vector<SmbiosStructure> smbios;
    ValueRows networkAdapters;
    ValueRows diskDrives;
    ValueRows processors;
  };

  ValueRows ClassRows(AuditQuery query);
  const Hardware& Devices();
  RegistryTree& SoftwareKeys();

  std::unique_ptr<MachineFiles> files_;
  std::optional<Hardware> hardware_;
  std::optional<RegistryTree> software_;
};

}  // namespace vex::sysinfo
