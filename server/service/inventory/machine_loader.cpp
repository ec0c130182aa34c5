/*
 * Rebuilds a stored machine as an audit record, together with its saved alerts and every alert
 * rule, from one batch of statements sent in a single ExecuteAll. Each Load pairs a statement,
 * bound to the machine id as $1, with the reader that fills the audit from its answer. The
 * callback dispatches by statement index, so the order of the loads vector is the order of the
 * answers. Component rows are added in numeric Id order. Every device kind shares the common
 * device columns and ReadDevice, with its own columns appended after them.
 */
#include "server/service/inventory/machine_loader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/row_reader.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

// Kind-specific column lists are appended to this one and start with a comma. WmiId is trimmed
// with btrim, and InstallDate is cut to a YYYY-MM-DD string, the forms the audit record holds.
constexpr std::string_view kDeviceColumns =
    "Id, MachineId, DeviceType, Description, ConfigManagerErrorCode, ConfigManagerUserConfig, btrim(WmiId) AS WmiId,"
    " to_char(InstallDate, 'YYYY-MM-DD') AS InstallDate, Make, AlertLevel, AlertStatus";

// Fills only the columns shared by every device kind; Devices runs it before each kind's own
// reader.
void ReadDevice(const RowReader& row, contract::TPNPDevice& device) {
  device.Id = row.Text("Id");
  device.MachineId = row.Text("MachineId");
  device.DeviceType = row.Text("DeviceType");
  device.Description = row.Text("Description");
  device.ConfigManagerErrorCode = row.Int("ConfigManagerErrorCode");
  device.ConfigManagerUserConfig = row.Bool("ConfigManagerUserConfig");
  device.WmiId = row.Text("WmiId");
  device.InstallDate = row.Text("InstallDate");
  device.Make = row.Text("Make");
  device.AlertLevel = row.Int("AlertLevel");
  device.AlertStatus = row.Int("AlertStatus");
}

// The machine's own row.
void ReadMachine(const data::QueryResult& machine, contract::TMachineAudit& audit) {
  // No row means the machine is absent or archived, since its statement keeps only rows with
  // IsArchived = 0.
  if (machine.RowCount() != 1)
    throw std::runtime_error("Cannot fetch machine details for a machine that does not exist.");
  const RowReader m(machine, 0);
  audit.Id = m.Text("Id");
  audit.Description = m.Text("Description");
  audit.SerialNumber = m.Text("SerialNumber");
  audit.MachineName = m.Text("MachineName");
  audit.PrimaryBus = m.Text("PrimaryBus");
  audit.SecondaryBus = m.Text("SecondaryBus");
  audit.BiosType = m.Text("BiosType");
  audit.BiosVersion = m.Text("BiosVersion");
  // The operating system columns sit on the machine row and go into the audit's OperatingSystem
  // object.
  contract::TOperatingSystem& os = *audit.OperatingSystem;
  os.Description = m.Text("OperatingSystem");
  os.BuildNumber = m.Text("BuildNumber");
  os.ServicePack = m.Text("ServicePack");
  os.LastBoot = m.Text("LastBoot");
  os.DomainRole = m.Int("DomainRole");
  os.RegisteredUser = m.Text("RegisteredUser");
  os.ProductCode = m.Text("ProductCode");
  os.SuiteMask = m.Int("SuiteMask");
  os.Version = m.Text("Version");
  audit.CurrentTimeZone = m.Int("CurrentTimeZone");
  audit.DomainName = m.Text("DomainName");
  audit.Make = m.Text("Make");
  audit.Model = m.Text("Model");
  audit.PartOfDomain = m.Bool("PartOfDomain");
  audit.TotalPhysicalMemory = m.Int64("TotalPhysicalMemory");
  audit.UserName = m.Text("UserName");
  audit.UserRealName = m.Text("UserRealName");
  audit.AlertLevel = m.Int("AlertLevel");
  audit.AlertStatus = m.Int("AlertStatus");
  // LastAudited arrives as minute-precision text; when AuditDate gives null, AuditTime is NaN
  // instead of a date-time.
  const lib::Variant audited = AuditDate(m.Text("LastAudited"));
  audit.AuditTime = audited.IsNull() ? std::nan("") : lib::VarToDateTime(audited).value;
}

// A statement on the machine, bound to it as $1, and what reads its answer.
struct Load {
  std::string sql;
  // Called with this statement's own answer from the ExecuteAll callback in LoadStoredMachine.
  std::function<void(const data::QueryResult&)> read;
};

// The rows in the order of their Id column. The database sends a machine's rows as its index finds
// them: ordering them here costs less than having the database sort its whole rows.
std::vector<int> InIdOrder(const data::QueryResult& result) {
  // Every statement built through Items selects an Id column, which this lookup requires.
  const int id = *result.FindColumn("Id");
  std::vector<std::pair<std::int32_t, int>> ids;
  ids.reserve(static_cast<std::size_t>(result.RowCount()));
  // Ids are compared as numbers parsed from text, so rows with ids "9" and "10" come out as 9 then
  // 10, not in text order.
  for (int r = 0; r < result.RowCount(); ++r) ids.emplace_back(ParseId(result.Text(r, id)), r);
  std::ranges::sort(ids);
  std::vector<int> rows;
  rows.reserve(ids.size());
  for (const auto& [_, row] : ids) rows.push_back(row);
  return rows;
}

// Adds one item to the list per row, in the order of their ids, read by `read`.
template <class List, class Read>
Load Items(std::string sql, List& list, Read read) {
  // The lambda keeps a reference to list, which must outlive the Load; in LoadStoredMachine the
  // lists belong to the audit that is returned.
  return {std::move(sql), [&list, read](const data::QueryResult& result) {
            const ResultColumns columns(result);
            // Each row, in Id order, is read into the item that list.Add() returns.
            for (const int r : InIdOrder(result)) read(RowReader(columns, r), list.Add());
          }};
}

template <class List, class Read>
Load Devices(std::string_view from, std::string_view kind_columns, List& list, Read read) {
  // kind_columns is empty or starts with a comma, so it extends kDeviceColumns. Only audited,
  // unarchived rows are read, and for qmPNPDevices DeviceType must also be qmPNPDevices, so only
  // plain devices are listed there. For a disk this gives SELECT <device columns>, PNPDeviceId,
  // CompressionMethod, ... FROM qmPNPDevicesDisks WHERE MachineId = $1 AND IsArchived = 0 AND
  // IsAudited = 1.
  std::string sql = "SELECT " + std::string(kDeviceColumns) + std::string(kind_columns) + " FROM " + std::string(from) +
                    " WHERE MachineId = $1 AND IsArchived = 0 AND IsAudited = 1" +
                    (from == "qmPNPDevices" ? " AND DeviceType = 'qmPNPDevices'" : "");
  return Items(std::move(sql), list, [read](const RowReader& row, auto& item) {
    ReadDevice(row, item);
    read(row, item);
  });
}

}  // namespace

StoredMachine LoadStoredMachine(data::Connection& db, std::int32_t machine_id) {
  // alerts and rules stay empty until the callback below fills them.
  StoredMachine stored{std::make_unique<contract::TMachineAudit>(), {}, {}};
  contract::TMachineAudit& audit = *stored.audit;
  // Position in this vector is the statement index n in the callback below, so entries are matched
  // to answers by order alone.
  const std::vector<Load> loads = {
      {"SELECT Id, Description, SerialNumber, MachineName, PrimaryBus, SecondaryBus, BiosType, BiosVersion,"
       " OperatingSystem, BuildNumber, ServicePack, to_char(LastBoot, 'YYYY-MM-DD HH24:MI') AS LastBoot, DomainRole,"
       " RegisteredUser, ProductCode, SuiteMask, Version, CurrentTimeZone, DomainName, Make, Model, PartOfDomain,"
       " TotalPhysicalMemory, UserName, UserRealName, AlertLevel, AlertStatus,"
       " to_char(LastAudited, 'YYYY-MM-DD HH24:MI') AS LastAudited"
       " FROM qmMachines WHERE Id = $1 AND IsArchived = 0",
       [&audit](const data::QueryResult& machine) { ReadMachine(machine, audit); }},
      Devices("qmPNPDevices", "", *audit.PNPDevices, [](const RowReader&, auto&) {}),
      Devices("qmPNPDevicesDisks", ", PNPDeviceId, CompressionMethod, DiskSize, InterfaceType, Partitions",
              *audit.Disks,
              [](const RowReader& row, contract::TDisk& disk) {
                disk.PNPDeviceId = row.Text("PNPDeviceId");
                disk.CompressionMethod = row.Text("CompressionMethod");
                disk.DiskSize = row.Int64("DiskSize");
                disk.InterfaceType = row.Text("InterfaceType");
                disk.Partitions = row.Int("Partitions");
              }),
      Items("SELECT Id, CurrentUsage, SlotDesignation, SupportsHotPlug, Tag FROM qmSlots"
            " WHERE MachineId = $1 AND IsArchived = 0",
            *audit.Slots,
            [](const RowReader& row, contract::TSlot& slot) {
              slot.Id = row.Text("Id");
              slot.CurrentUsage = row.Int("CurrentUsage");
              slot.SlotDesignation = row.Text("SlotDesignation");
              slot.SupportsHotPlug = row.Bool("SupportsHotPlug");
              slot.Tag = row.Text("Tag");
            }),
      Devices(
          "qmPNPDevicesProcessors",
          ", PNPDeviceId, AddressWidth, Architecture, ExtClock, L2CacheSize, MaxClockSpeed, ProcessorType, Revision",
          *audit.Processors,
          [](const RowReader& row, contract::TProcessor& cpu) {
            cpu.PNPDeviceId = row.Text("PNPDeviceId");
            cpu.AddressWidth = row.Int("AddressWidth");
            cpu.Architecture = row.Int("Architecture");
            cpu.ExtClock = row.Int("ExtClock");
            cpu.L2CacheSize = row.Int("L2CacheSize");
            cpu.MaxClockSpeed = row.Int("MaxClockSpeed");
            cpu.ProcessorType = row.Int("ProcessorType");
            cpu.Revision = row.Int("Revision");
          }),
      Devices("qmPNPDevicesNetworkAdapters", ", PNPDeviceId, AdapterType, MACAddress, NetConnectionID",
              *audit.NetworkAdapters,
              [](const RowReader& row, contract::TNetworkAdapter& adapter) {
                adapter.PNPDeviceId = row.Text("PNPDeviceId");
                adapter.AdapterType = row.Text("AdapterType");
                adapter.MACAddress = row.Text("MACAddress");
                adapter.NetConnectionID = row.Text("NetConnectionID");
              }),
      Devices("qmPNPDevicesVideoControllers",
              ", PNPDeviceId, AdapterRAM, CurrentBitsPerPixel, CurrentHorizontalResolution, CurrentRefreshRate,"
              " CurrentVerticalResolution",
              *audit.VideoControllers,
              [](const RowReader& row, contract::TVideoController& video) {
                video.PNPDeviceId = row.Text("PNPDeviceId");
                video.AdapterRAM = row.Int("AdapterRAM");
                video.CurrentBitsPerPixel = row.Int("CurrentBitsPerPixel");
                video.CurrentHorizontalResolution = row.Int("CurrentHorizontalResolution");
                video.CurrentRefreshRate = row.Int("CurrentRefreshRate");
                video.CurrentVerticalResolution = row.Int("CurrentVerticalResolution");
              }),
      Items(
          // Each installation's product by key (a subquery in the select list is never joined as a
          // whole): a join such as the list view's would read the whole catalogue once the machine's
          // installations outnumber what the planner expects an index to win by. The publisher is
          // not compared, so it is not read.
          "SELECT ms.Id, ms.IsMSI, ms.Description, to_char(ms.InstallDate, 'YYYY-MM-DD') AS InstallDate,"
          " ms.SpecificVersion, (SELECT s.HelpLink FROM qmSoftware s WHERE s.Id = ms.SoftwareId) AS HelpLink,"
          " ms.ProductID, ms.RegUser, ms.RegCompany, btrim(ms.WmiId) AS WmiId, ms.AlertLevel, ms.AlertStatus"
          " FROM qmMachinesSoftware ms WHERE ms.MachineId = $1 AND ms.IsArchived = 0",
          *audit.Software, [&audit](const RowReader& row, contract::TSoftwareInstall& install) {
            install.Id = row.Text("Id");
            // Not selected: it is taken from audit.Id, which ReadMachine fills from the machine
            // row's answer.
            install.MachineId = audit.Id;
            install.IsMSI = row.Bool("IsMSI");
            install.Description = row.Text("Description");
            install.InstallDate = row.Text("InstallDate");
            install.SpecificVersion = row.Text("SpecificVersion");
            install.HelpLink = row.Text("HelpLink");
            install.ProductID = row.Text("ProductID");
            // The column is RegUser; the record's field is RegOwner.
            install.RegOwner = row.Text("RegUser");
            install.RegCompany = row.Text("RegCompany");
            install.WmiId = row.Text("WmiId");
            install.AlertLevel = row.Int("AlertLevel");
            install.AlertStatus = row.Int("AlertStatus");
          })};
  // One parameter list serves every machine statement as $1.
  const std::vector<data::Value> machine = {machine_id};
  std::vector<data::Connection::Statement> statements;
  for (const Load& load : loads) statements.push_back({load.sql, machine});
  // The machine's alerts, and the rules, which are not the machine's, in the same round.
  statements.push_back({kSavedAlertsSql, machine});
  // No parameter: every rule is read, whatever its machine, with WmiId trimmed as on the device
  // rows.
  statements.push_back({"SELECT AlertType, MachineId, btrim(WmiId) AS WmiId, AutoChange FROM qmAlertIgnores", {}});
  // With the eight loads, answers 0 to 7 fill the audit, answer 8 holds the saved alerts, and
  // answer 9, the only other, holds the rules.
  db.ExecuteAll(statements, [&](std::size_t n, data::QueryResult answer) {
    if (n < loads.size()) return loads[n].read(answer);
    if (n == loads.size()) {
      stored.alerts = ReadSavedAlerts(answer);
      return;
    }
    for (int r = 0; r < answer.RowCount(); ++r) {
      const RowReader row(answer, r);
      // These four values fill AlertRule's members in declaration order, so their order here must
      // follow it.
      stored.rules.push_back({row.Int("AlertType"), row.Text("MachineId"), row.Text("WmiId"), row.Bool("AutoChange")});
    }
  });
  return stored;
}

}  // namespace vex::service::inventory
