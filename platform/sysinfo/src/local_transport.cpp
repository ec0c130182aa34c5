#include "vex/sysinfo/local_transport.h"

#include <optional>

#include "local/device_links.h"
#include "local/disk_drives.h"
#include "local/dpkg_software.h"
#include "local/machine_rows.h"
#include "local/network_adapters.h"
#include "local/pnp_devices.h"
#include "local/processors.h"
#include "local/root_files.h"
#include "local/smbios.h"
#include "local/system_slots.h"
#include "local/user_accounts.h"
#include "local_address.h"
#include "vex/lib/text.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

// Read once per session, so that every query of one audit sees the same devices.
struct MachineHardware {
  std::vector<PnpDevice> pnpDevices;
  std::vector<SmbiosStructure> smbios;
  ValueRows networkAdapters;
  ValueRows diskDrives;
  ValueRows processors;
};

class LocalSession : public AuditSession {
public:
  explicit LocalSession(const std::filesystem::path& root) : files_(root) {}

  ValueRows Query(const QueryRequest& request) override {
    ValueRows answer;
    for (ValueRow& row : ClassRows(request.query))
      if (Selects(request, row)) answer.push_back(std::move(row));
    return answer;
  }

  std::vector<std::string> Subkeys(std::string_view keyPath) override { return SoftwareKeys().Subkeys(keyPath); }
  ValueRow Values(std::string_view keyPath) override { return SoftwareKeys().Values(keyPath); }

private:
  ValueRows ClassRows(AuditQuery query);
  const MachineHardware& Devices();
  RegistryTree& SoftwareKeys();

  RootFiles files_;
  std::optional<MachineHardware> hardware_;
  std::optional<RegistryTree> software_;
};

ValueRows LocalSession::ClassRows(AuditQuery query) {
  switch (query) {
    case AuditQuery::MacAddresses:
    case AuditQuery::NetworkAdapters: return Devices().networkAdapters;
    case AuditQuery::ComputerName:
    case AuditQuery::ComputerSystem: return {ComputerSystemRow(files_)};
    case AuditQuery::Motherboard: return {MotherboardRow(Devices().pnpDevices)};
    case AuditQuery::Bios: return {BiosRow(files_)};
    case AuditQuery::OperatingSystem: return {OperatingSystemRow(files_)};
    case AuditQuery::PnpEntities: return PnpEntityRows(Devices().pnpDevices);
    case AuditQuery::Processors: return Devices().processors;
    case AuditQuery::VideoControllers: return VideoControllerRows(Devices().pnpDevices);
    case AuditQuery::SystemSlots: return SystemSlotRows(Devices().smbios);
    case AuditQuery::DiskDrives: return Devices().diskDrives;
    case AuditQuery::PnpDeviceLinks: {
      const MachineHardware& devices = Devices();
      return DeviceLinkRows(ComputerName(files_),
                            {devices.pnpDevices, devices.networkAdapters, devices.diskDrives, devices.processors});
    }
    case AuditQuery::UserAccount: return UserAccountRows(files_);
    case AuditQuery::ComputerSystemProduct: return {ComputerSystemProductRow(files_)};
  }
  return {};
}

const MachineHardware& LocalSession::Devices() {
  if (!hardware_) {
    MachineHardware& scan = hardware_.emplace();
    scan.pnpDevices = ListPnpDevices(files_);
    scan.smbios = ParseSmbiosTable(files_.Read("sys/firmware/dmi/tables/DMI"));
    scan.networkAdapters = NetworkAdapterRows(files_, scan.pnpDevices);
    scan.diskDrives = DiskDriveRows(files_, scan.pnpDevices);
    scan.processors = ProcessorRows(files_, scan.smbios);
  }
  return *hardware_;
}

RegistryTree& LocalSession::SoftwareKeys() {
  if (!software_) software_ = DpkgSoftwareTree(files_);
  return *software_;
}

}  // namespace

LocalTransport::LocalTransport(std::filesystem::path root) : root_(std::move(root)) {}

std::unique_ptr<AuditSession> LocalTransport::Open(std::string_view host, const Credentials& credentials,
                                                   std::stop_token) {
  const bool namesThisMachine =
      lib::SameText(host, ComputerName(RootFiles(root_))) || IsLocalAddress(ResolveHostAddress(host));
  if (!namesThisMachine) throw WmiError(wmi_code::kRpcServerUnavailable, "connecting to " + std::string(host));
  if (!credentials.Empty()) throw WmiError(wmi_code::kLocalCredentials, "connecting to " + std::string(host));
  return std::make_unique<LocalSession>(root_);
}

}  // namespace vex::sysinfo
