#include "server/service/inventory/machine_writer.h"

#include <stdexcept>

#include "server/service/core/quick_organization.h"
#include "server/service/inventory/audit_values.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertable;
using contract::TPNPDevice;
using data::Value;

std::int32_t FirstId(const data::QueryResult& result) {
  if (result.RowCount() < 1 || result.IsNull(0, 0)) throw std::runtime_error("The database gave no new id");
  return ParseId(result.Text(0, 0));
}

// The device row every device kind starts with, as parameters $1 to $10.
std::vector<Value> DeviceValues(const TPNPDevice& device, std::string_view device_type) {
  return {OptionalId(device.MachineId),        std::int32_t{1},
          device.Description,                  device.ConfigManagerErrorCode,
          device.ConfigManagerUserConfig,      device.WmiId,
          ToValue(AuditDate(device.InstallDate)), device.Make,
          std::string(device_type),            device.AlertStatus};
}

constexpr std::string_view kDeviceInsert =
    "INSERT INTO qmPNPDevices (MachineId, IsAudited, Description, ConfigManagerErrorCode, ConfigManagerUserConfig,"
    " WmiId, InstallDate, Make, DeviceType, AlertStatus) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"
    " RETURNING Id";

// The device row and then the kind row, in one statement; answers the kind row's id.
std::int32_t InsertKindRow(data::Connection& db, const TPNPDevice& device, std::string_view kind_table,
                           std::string_view columns, std::vector<Value> kind_values) {
  std::vector<Value> values = DeviceValues(device, device.DeviceType);
  std::string placeholders;
  for (Value& value : kind_values) {
    values.push_back(std::move(value));
    placeholders += ", $" + std::to_string(values.size());
  }
  const std::string sql = "WITH d AS (" + std::string(kDeviceInsert) + ") INSERT INTO " + std::string(kind_table) +
                          " (PNPDeviceId, " + std::string(columns) + ") SELECT d.Id" + placeholders +
                          " FROM d RETURNING Id, PNPDeviceId";
  const data::QueryResult result = db.Execute(sql, values);
  return FirstId(result);
}

}  // namespace

std::string MachineWriter::InsertItem(KindId kind, TAlertable& item) {
  std::int32_t id = 0;
  switch (kind) {
    case KindId::kDevices: {
      const auto& device = static_cast<const TPNPDevice&>(item);
      id = FirstId(db_.Execute(kDeviceInsert, DeviceValues(device, device.DeviceType)));
      break;
    }
    case KindId::kDisks: {
      const auto& disk = static_cast<const contract::TDisk&>(item);
      id = InsertKindRow(db_, disk, "qmDisks", "CompressionMethod, InterfaceType, DiskSize, Partitions",
                         {disk.CompressionMethod, disk.InterfaceType, disk.DiskSize, disk.Partitions});
      break;
    }
    case KindId::kNetworkAdapters: {
      const auto& adapter = static_cast<const contract::TNetworkAdapter&>(item);
      id = InsertKindRow(db_, adapter, "qmNetworkAdapters", "AdapterType, MACAddress, NetConnectionID",
                         {adapter.AdapterType, adapter.MACAddress, adapter.NetConnectionID});
      break;
    }
    case KindId::kVideoControllers: {
      const auto& video = static_cast<const contract::TVideoController&>(item);
      id = InsertKindRow(db_, video, "qmVideoControllers",
                         "AdapterRAM, CurrentBitsPerPixel, CurrentHorizontalResolution, CurrentRefreshRate,"
                         " CurrentVerticalResolution",
                         {video.AdapterRAM, video.CurrentBitsPerPixel, video.CurrentHorizontalResolution,
                          video.CurrentRefreshRate, video.CurrentVerticalResolution});
      break;
    }
    case KindId::kProcessors: {
      const auto& cpu = static_cast<const contract::TProcessor&>(item);
      id = InsertKindRow(db_, cpu, "qmProcessors",
                         "AddressWidth, Architecture, ExtClock, L2CacheSize, MaxClockSpeed, ProcessorType, Revision",
                         {cpu.AddressWidth, cpu.Architecture, cpu.ExtClock, cpu.L2CacheSize, cpu.MaxClockSpeed,
                          cpu.ProcessorType, cpu.Revision});
      break;
    }
    case KindId::kSoftware: {
      const auto& install = static_cast<const contract::TSoftwareInstall&>(item);
      const std::int32_t product = FindOrCreateProduct(install);
      id = FirstId(db_.Execute(
          "INSERT INTO qmMachinesSoftware (MachineId, IsAudited, IsMSI, Description, WmiId, InstallDate, SoftwareId,"
          " ProductID, RegUser, RegCompany, SpecificVersion, AlertStatus)"
          " VALUES ($1, 1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING Id",
          {OptionalId(install.MachineId), install.IsMSI, install.Description, install.WmiId,
           ToValue(AuditDate(install.InstallDate)), product, install.ProductID, install.RegOwner, install.RegCompany,
           install.SpecificVersion, install.AlertStatus}));
      break;
    }
  }
  item.Id = std::to_string(id);
  return item.Id;
}

void MachineWriter::CreateMachine(contract::TMachineAudit& audit) {
  const contract::TOperatingSystem& os = *audit.OperatingSystem;
  const std::int32_t id = FirstId(db_.Execute(
      "INSERT INTO qmMachines (AuditMethod, MachineName, PrimaryBus, SecondaryBus, BiosType, BiosVersion,"
      " OperatingSystem, BuildNumber, ServicePack, LastBoot, DomainRole, RegisteredUser, ProductCode, SuiteMask,"
      " Version, CurrentTimeZone, DomainName, Make, Model, PartOfDomain, TotalPhysicalMemory, UserName,"
      " UserRealName, LastAudited, AlertStatus, AlertLevel, Description, SerialNumber)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21,"
      " $22, $23, $24, $25, $26, $27, $28) RETURNING Id",
      {static_cast<std::int32_t>(audit.AuditMethod), audit.MachineName, audit.PrimaryBus, audit.SecondaryBus,
       audit.BiosType, audit.BiosVersion, os.Description, os.BuildNumber, os.ServicePack,
       ToValue(AuditDate(os.LastBoot)), os.DomainRole, os.RegisteredUser, os.ProductCode, os.SuiteMask, os.Version,
       audit.CurrentTimeZone, audit.DomainName, audit.Make, audit.Model, audit.PartOfDomain,
       audit.TotalPhysicalMemory, audit.UserName, audit.UserRealName, ToMinute(audit.AuditTime), audit.AlertStatus,
       audit.AlertLevel, audit.Description, audit.SerialNumber}));
  audit.Id = std::to_string(id);
  for (const KindId kind : {KindId::kProcessors, KindId::kVideoControllers, KindId::kNetworkAdapters,
                            KindId::kDevices}) {
    for (TAlertable* item : KindOf(kind).items(audit)) {
      item->MachineId = audit.Id;
      InsertItem(kind, *item);
    }
  }
  for (std::int32_t i = 0; i < audit.Slots->Count(); ++i)
    if (const auto* slot = audit.Slots->GetItem(i)) InsertSlot(id, *slot);
  for (const KindId kind : {KindId::kDisks, KindId::kSoftware}) {
    for (TAlertable* item : KindOf(kind).items(audit)) {
      item->MachineId = audit.Id;
      InsertItem(kind, *item);
    }
  }
}

void MachineWriter::InsertSlot(std::int32_t machine_id, const contract::TSlot& slot) {
  db_.Execute("INSERT INTO qmSlots (MachineId, Tag, CurrentUsage, SlotDesignation, SupportsHotPlug)"
              " VALUES ($1, $2, $3, $4, $5)",
              {machine_id, slot.Tag, slot.CurrentUsage, slot.SlotDesignation, slot.SupportsHotPlug});
}

void MachineWriter::Apply(AuditDifferences& differences, const std::string& machine_id) {
  const std::int32_t machine = ParseId(machine_id);
  for (const FieldUpdate& update : differences.updates) {
    const ColumnHome home = HomeOf(update.item_type, update.field);
    db_.Execute("UPDATE " + home.table + " SET " + home.column + " = $2 WHERE " + home.key,
                {ParseId(update.id), ToValue(update.value)});
  }
  SlotChanges& slots = differences.slots;
  if (slots.delete_all) db_.Execute("DELETE FROM qmSlots WHERE MachineId = $1", {machine});
  for (const contract::TSlot* slot : slots.inserts) InsertSlot(machine, *slot);
  for (const contract::TSlot* slot : slots.usage_updates)
    db_.Execute("UPDATE qmSlots SET CurrentUsage = $1 WHERE MachineId = $2 AND Tag = $3",
                {slot->CurrentUsage, machine, slot->Tag});
  for (const NewItem& added : differences.new_items) {
    added.item->MachineId = machine_id;
    added.item->AlertStatus = 1;
    differences.alerts[added.alert].item_id = InsertItem(added.kind, *added.item);
  }
}

void MachineWriter::SetLastAudited(std::int32_t machine_id, double audit_time) {
  db_.Execute("UPDATE qmMachines SET LastAudited = $1 WHERE Id = $2", {ToMinute(audit_time), machine_id});
}

std::int32_t MachineWriter::FindOrCreateProduct(const contract::TSoftwareInstall& install) {
  const auto key = std::make_tuple(install.Description, install.SpecificVersion, install.Publisher);
  if (const auto known = products_.find(key); known != products_.end()) return known->second;
  // An alias of the installation, then the product by name, version and the alias-resolved
  // publisher, in one statement.
  const data::QueryResult found = db_.Execute(
      "WITH p AS (SELECT coalesce((SELECT o.Description FROM qmAliases a JOIN qmOrganizations o ON o.Id = a.ItemId"
      " WHERE a.AliasType = 'qmOrganizations' AND a.AliasDescription = $3 AND o.IsArchived = 0 ORDER BY a.Id"
      " LIMIT 1), $3::text) AS Name)"
      " SELECT Id FROM (SELECT 0 AS o, sa.Id AS n, sa.ItemId AS Id FROM qmSoftwareAliases sa"
      " JOIN qmSoftware s ON s.Id = sa.ItemId WHERE sa.AliasType = 'qmSoftware' AND sa.Product = $1"
      " AND sa.Version = $2 AND sa.Publisher = $3 AND s.IsArchived = 0"
      " UNION ALL SELECT 1, s.Id, s.Id FROM qmSoftware s LEFT JOIN qmOrganizations o ON o.Id = s.PublisherId, p"
      " WHERE s.IsArchived = 0 AND s.Product = $1 AND s.Version = $2"
      " AND CASE WHEN btrim($3) = '' THEN s.PublisherId IS NULL ELSE o.Description = p.Name END) f"
      " ORDER BY o, n LIMIT 1",
      {install.Description, install.SpecificVersion, install.Publisher});
  std::int32_t id = 0;
  if (found.RowCount() > 0) {
    id = ParseId(found.Text(0, 0));
  } else {
    const std::string publisher(lib::Trim(install.Publisher));
    const Value publisher_id =
        publisher.empty()
            ? Value()
            : Value(QuickOrganization(db_, install.Publisher, contract::TOrganizationFilter::ogtPublisher));
    id = FirstId(db_.Execute("INSERT INTO qmSoftware (Product, PublisherId, HelpLink, Version, Platform)"
                             " VALUES ($1, $2, $3, $4, 'Windows') RETURNING Id",
                             {install.Description, publisher_id, install.HelpLink, install.SpecificVersion}));
  }
  products_.emplace(key, id);
  return id;
}

}  // namespace vex::service::inventory
