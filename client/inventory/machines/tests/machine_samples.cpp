/*
 * Makes machine audits for the tests. ThisMachineSnapshot runs the audit agent in a temporary
 * folder and reads back the one snapshot file it writes. SampleAudit builds a fixed in-memory
 * machine: one disk, processor, network adapter and video controller, plus a given number of
 * packages. PostAudit sends an audit as the administrator, then finds the stored machine's id with
 * a catalog query through CatalogValue.
 */
#include "client/inventory/machines/tests/machine_samples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

#include "client/inventory/audit/local_now.h"
#include "client/inventory/audit/snapshot_file.h"
#include "platform/settings/tests/temp_folder.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

std::unique_ptr<contract::TMachineAudit> ThisMachineSnapshot() {
  // The program keeps its log beside itself: a copy in a folder of the run's own.
  vex::testing::TempFolder home;
  const QString folder = QString::fromStdString(home.Path());
  const QString program = folder + "VexAudit";
  // A link is tried first, then a copy; the program is placed under a new name in the temporary
  // folder, and if both fail the run cannot go on.
  if (!QFile::link(VEX_AGENT_PROGRAM, program) && !QFile::copy(VEX_AGENT_PROGRAM, program))
    throw std::runtime_error("cannot place VexAudit in " + home.Path());
  QDir(folder).mkdir("out");
  QProcess run;
  run.start(program, {folder + "out"});
  // Waits at most 120000 ms (two minutes); a timeout and a nonzero exit code are both treated as
  // no snapshot.
  if (!run.waitForFinished(120000) || run.exitCode() != 0) throw std::runtime_error("VexAudit wrote no snapshot");
  const QStringList written = QDir(folder + "out").entryList({"*.vxs"}, QDir::Files);
  // Exactly one .vxs file must be written; none or several throw the same error.
  if (written.size() != 1) throw std::runtime_error("VexAudit wrote no snapshot");
  // The snapshot is read while the TempFolder is still in scope, before its folder can go.
  return audit::ReadSnapshot((folder + "out/" + written.front()).toStdString());
}

std::unique_ptr<contract::TMachineAudit> SampleAudit(const std::string& name, int programs) {
  auto audit = std::make_unique<contract::TMachineAudit>();
  audit->MachineName = name;
  audit->RemoteName = name;
  audit->AuditMethod = contract::TAuditMethod::tamSnapshot;
  audit->AuditTime = LocalNow();
  // The shift is done in 64 bits: 16 << 30 is 17179869184, which an int cannot hold.
  audit->TotalPhysicalMemory = std::int64_t{16} << 30;
  audit->OperatingSystem->Description = "Debian GNU/Linux 12 (bookworm)";
  audit->OperatingSystem->Version = "12";
  contract::TDisk& disk = audit->Disks->Add();
  disk.WmiId = name + "-disk";
  disk.Description = "Samsung SSD 970 EVO 500GB";
  disk.DeviceType = "qmDisks";
  disk.DiskSize = 500107862016;
  disk.InterfaceType = "NVMe";
  contract::TProcessor& cpu = audit->Processors->Add();
  cpu.WmiId = "CPU0";
  cpu.Description = "Intel(R) Core(TM) i5-8500 CPU @ 3.00GHz";
  cpu.Make = "GenuineIntel";
  cpu.DeviceType = "qmProcessors";
  cpu.MaxClockSpeed = 3000;
  cpu.Architecture = 9;
  cpu.ProcessorType = 3;
  contract::TNetworkAdapter& adapter = audit->NetworkAdapters->Add();
  adapter.WmiId = name + "-eth0";
  adapter.Description = "Intel Corporation Ethernet Connection I219-V";
  adapter.DeviceType = "qmNetworkAdapters";
  adapter.MACAddress = "52:54:00:12:34:56";
  adapter.AdapterType = "Ethernet 802.3";
  contract::TVideoController& video = audit->VideoControllers->Add();
  video.WmiId = name + "-vga";
  video.Description = "Intel Corporation UHD Graphics 630";
  video.DeviceType = "qmVideoControllers";
  // 256 << 20 is 268435456, within int range.
  video.AdapterRAM = 256 << 20;
  video.CurrentHorizontalResolution = 1920;
  video.CurrentVerticalResolution = 1080;
  // Packages are numbered 0 to programs - 1; the version cycles with program % 10, so package-12
  // gets version "1.2".
  for (int program = 0; program < programs; ++program) {
    contract::TSoftwareInstall& installed = audit->Software->Add();
    installed.WmiId = "package-" + std::to_string(program) + ":amd64";
    installed.Description = "package-" + std::to_string(program);
    installed.SpecificVersion = "1." + std::to_string(program % 10);
  }
  return audit;
}

std::int32_t PostAudit(service::testing::ServedServer& server, const contract::TMachineAudit& audit) {
  contract::TMachineExistsResult exists{};
  if (server.Service().PostAuditResults(server.AdminToken(), &audit, exists) != contract::TResultCode::VEX_RESULT_OK)
    throw std::runtime_error("the audit of " + audit.MachineName + " was refused");
  std::string name;
  // Each single quote is doubled so the name can sit inside the SQL literal: "o'x" becomes "o''x".
  for (char c : audit.MachineName) name += c == '\'' ? std::string("''") : std::string(1, c);
  // max(Id) among unarchived machines of that name picks the one this post stored when the same
  // name is posted again.
  return std::stoi(
      CatalogValue(server, "SELECT max(Id) FROM qmMachines WHERE IsArchived = 0 AND MachineName = '" + name + "'"));
}

std::string CatalogValue(service::testing::ServedServer& server, const std::string& sql) {
  return service::testing::QueryValue(server.Catalog(), sql);
}

}  // namespace vex::client::testing
