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
struct Hardware {
  std::vector<PnpDevice> pnpDevices;
  std::vector<SmbiosStructure> smbios;
  ValueRows networkAdapters;
  ValueRows diskDrives;
  ValueRows processors;
};

class LocalSession : public AuditSession {
public:
  explicit LocalSession(const std::filesystem::path& root) : files_(root) {}

  ValueRows query(const QueryRequest& request) override {
    ValueRows answer;
    for (ValueRow& row : classRows(request.query))
      if (selects(request, row)) answer.push_back(std::move(row));
    return answer;
  }

  std::vector<std::string> subkeys(std::string_view keyPath) override { return software().subkeys(keyPath); }
  ValueRow values(std::string_view keyPath) override { return software().values(keyPath); }

private:
  ValueRows classRows(AuditQuery query);
  const Hardware& hardware();
  RegistryTree& software();

  RootFiles files_;
  std::optional<Hardware> hardware_;
  std::optional<RegistryTree> software_;
};

ValueRows LocalSession::classRows(AuditQuery query) {
  switch (query) {
    case AuditQuery::MacAddresses:
    case AuditQuery::NetworkAdapters: return hardware().networkAdapters;
    case AuditQuery::ComputerName:
    case AuditQuery::ComputerSystem: return {computerSystemRow(files_)};
    case AuditQuery::Motherboard: return {motherboardRow(hardware().pnpDevices)};
    case AuditQuery::Bios: return {biosRow(files_)};
    case AuditQuery::OperatingSystem: return {operatingSystemRow(files_)};
    case AuditQuery::PnpEntities: return pnpEntityRows(hardware().pnpDevices);
    case AuditQuery::Processors: return hardware().processors;
    case AuditQuery::VideoControllers: return videoControllerRows(hardware().pnpDevices);
    case AuditQuery::SystemSlots: return systemSlotRows(hardware().smbios);
    case AuditQuery::DiskDrives: return hardware().diskDrives;
    case AuditQuery::PnpDeviceLinks: {
      const Hardware& devices = hardware();
      return deviceLinkRows(computerName(files_),
                            {devices.pnpDevices, devices.networkAdapters, devices.diskDrives, devices.processors});
    }
    case AuditQuery::UserAccount: return userAccountRows(files_);
    case AuditQuery::ComputerSystemProduct: return {computerSystemProductRow(files_)};
  }
  return {};
}

const Hardware& LocalSession::hardware() {
  if (!hardware_) {
    Hardware& scan = hardware_.emplace();
    scan.pnpDevices = listPnpDevices(files_);
    scan.smbios = parseSmbiosTable(files_.read("sys/firmware/dmi/tables/DMI"));
    scan.networkAdapters = networkAdapterRows(files_, scan.pnpDevices);
    scan.diskDrives = diskDriveRows(files_, scan.pnpDevices);
    scan.processors = processorRows(files_, scan.smbios);
  }
  return *hardware_;
}

RegistryTree& LocalSession::software() {
  if (!software_) software_ = dpkgSoftwareTree(files_);
  return *software_;
}

}  // namespace

LocalTransport::LocalTransport(std::filesystem::path root) : root_(std::move(root)) {}

std::unique_ptr<AuditSession> LocalTransport::open(std::string_view host, const Credentials& credentials) {
  const bool namesThisMachine =
      lib::SameText(host, computerName(RootFiles(root_))) || isLocalAddress(resolveHostAddress(host));
  if (!namesThisMachine) throw WmiError(wmi_code::kRpcServerUnavailable, "connecting to " + std::string(host));
  if (!credentials.empty()) throw WmiError(wmi_code::kLocalCredentials, "connecting to " + std::string(host));
  return std::make_unique<LocalSession>(root_);
}

}  // namespace vex::sysinfo
