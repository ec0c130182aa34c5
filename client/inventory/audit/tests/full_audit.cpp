/*
 * Builds one machine audit in which every field holds a value of its own and every array holds
 * items, so that a snapshot written from it and read back can be compared byte for byte and field
 * by field. A helper fills the fields that all device items share, working from a number, so no
 * two items carry the same text or numbers. The fields of each kind of item are set after that
 * helper has run. The operating system record and the arrays are filled in place through the
 * audit's members, and the caller receives sole ownership of the finished audit.
 */
#include "full_audit.h"

#include <string>

namespace vex::audit::testing {
namespace {

using namespace contract;

// Fields of every device item, distinct per item through `n`.
void FillDevice(TPNPDevice& device, int n, const char* type) {
  device.Id = "id" + std::to_string(n);
  device.MachineId = "machine" + std::to_string(n);
  device.WmiId = "PCI\\VEN_" + std::to_string(n);
  device.Description = "device " + std::to_string(n);
  // The three integer fields take n, n + 1 and n + 2, so they differ from one another, and any two
  // of them read back in each other's place fail a comparison.
  device.AlertLevel = n;
  device.AlertStatus = n + 1;
  device.ConfigManagerErrorCode = n + 2;
  device.ConfigManagerUserConfig = n % 2 == 0;
  // n % 9 + 1 keeps the appended day digit between 1 and 9, so the text keeps one fixed shape.
  // With n = 10 the digit is 2, and with n = 20 it is 3.
  device.InstallDate = "2024-01-0" + std::to_string(n % 9 + 1);
  device.Make = "Maker \xC3\xA9" + std::to_string(n);  // UTF-8 travels as it is
  device.DeviceType = type;
}

}  // namespace

std::unique_ptr<TMachineAudit> FullAudit() {
  auto owned = std::make_unique<TMachineAudit>();
  TMachineAudit& audit = *owned;
  audit.Id = "17";
  audit.AuditMethod = TAuditMethod::tamSnapshot;
  audit.NetworkId = "3";
  // Negative, so the round trip also covers a signed integer with its sign bit set.
  audit.NetworkStatus = -2147023174;
  audit.RemoteName = "wks-017";
  audit.MachineName = "WKS-017";
  audit.MACAddress = "00:1A:2B:3C:4D:5E";
  audit.PrimaryBus = "PCI";
  audit.SecondaryBus = "USB";
  audit.BiosType = "Vendor";
  audit.BiosVersion = "1.2.3";
  audit.BiosReleaseDate = "2023-05-17 00:00";
  audit.Description = "office machine";
  audit.CurrentTimeZone = -300;
  audit.DomainName = "example.lan";
  audit.Make = "Make";
  audit.Model = "Model";
  audit.SerialNumber = "SN-1";
  audit.PartOfDomain = true;
  // Beyond the 32-bit range, so a reader that narrowed the value would fail the round-trip test,
  // which checks this exact number.
  audit.TotalPhysicalMemory = 17179869184;
  // The backslash travels as a plain character inside the string, and the round-trip test compares
  // it unchanged.
  audit.UserName = "EXAMPLE\\jo";
  audit.UserRealName = "Jo Example";
  audit.AuditTime = 46000.5;
  audit.AlertLevel = 2;
  audit.AlertStatus = 1;

  // Filled in place through the pointer the audit holds, without building a new operating system
  // object.
  TOperatingSystem& os = *audit.OperatingSystem;
  os.Description = "Debian GNU/Linux 12";
  os.BuildNumber = "6.1.0";
  os.ServicePack = "sp";
  os.LastBoot = "2024-02-01 08:15";
  os.DomainRole = 1;
  os.RegisteredUser = "jo";
  os.ProductCode = "PC-1";
  os.SuiteMask = 272;
  os.Version = "12";

  FillDevice(audit.PNPDevices->Add(), 1, "qmPNPDevices");
  // The processors get the numbers 10, 11 and 12, so MaxClockSpeed becomes 3600, 3601 and 3602.
  // The round-trip test expects 3602 at index 2, which also checks that the item order is kept.
  for (int n = 0; n < 3; ++n) {
    TProcessor& cpu = audit.Processors->Add();
    FillDevice(cpu, 10 + n, "qmProcessors");
    cpu.PNPDeviceId = "CPU" + std::to_string(n);
    cpu.AddressWidth = 64;
    cpu.Architecture = 9;
    cpu.ExtClock = 100;
    cpu.L2CacheSize = 1024;
    cpu.MaxClockSpeed = 3600 + n;
    cpu.ProcessorType = 3;
    cpu.Revision = 0x5E03;
  }
  TNetworkAdapter& adapter = audit.NetworkAdapters->Add();
  FillDevice(adapter, 20, "qmNetworkAdapters");
  adapter.PNPDeviceId = "PCI\\NET";
  adapter.AdapterType = "Ethernet 802.3";
  adapter.MACAddress = "00:1A:2B:3C:4D:5E";
  adapter.NetConnectionID = "eth0";
  TVideoController& video = audit.VideoControllers->Add();
  FillDevice(video, 30, "qmVideoControllers");
  video.AdapterRAM = 268435456;
  video.CurrentBitsPerPixel = 32;
  video.CurrentHorizontalResolution = 1920;
  video.CurrentRefreshRate = 60;
  video.CurrentVerticalResolution = 1080;
  TDisk& disk = audit.Disks->Add();
  FillDevice(disk, 40, "qmDisks");
  disk.CompressionMethod = "none";
  // Another value beyond 32 bits, this one inside an array item rather than on the audit itself.
  disk.DiskSize = 512110190592;
  disk.InterfaceType = "SCSI";
  disk.Partitions = 3;
  // Slots and software are not device items here, so they skip FillDevice and every field they
  // carry is set by hand.
  TSlot& slot = audit.Slots->Add();
  slot.Id = "s1";
  slot.CurrentUsage = 4;
  slot.SlotDesignation = "PCIE1";
  slot.SupportsHotPlug = true;
  slot.Tag = "System Slot 1";
  TSoftwareInstall& software = audit.Software->Add();
  software.Id = "sw";
  software.MachineId = "17";
  software.WmiId = "bash:amd64";
  software.Description = "GNU Bourne Again SHell";
  software.AlertLevel = 1;
  software.IsMSI = true;
  software.InstallDate = "2024-01-31";
  software.SpecificVersion = "5.2.15";
  software.Publisher = "Debian";
  software.HelpLink = "https://example.org/";
  software.ProductID = "P";
  software.RegOwner = "jo";
  software.RegCompany = "Example";
  // The audit was filled through a reference into the owning pointer, so returning that pointer
  // hands the whole tree to the caller.
  return owned;
}

}  // namespace vex::audit::testing
