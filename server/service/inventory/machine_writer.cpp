/*
 * Writes audited machines to the database. CreateMachine inserts a new machine and all its
 * components, and Apply writes the differences a comparison found against a stored machine. Both
 * go through InsertItems, which packs a kind's items into column arrays, inserts them with
 * InsertRows and gives each item the id it ends up with. A device fills a qmPNPDevices row, plus
 * for four kinds a row of its own table keyed by the device id. A software package first finds its
 * product and may fold into an installation the machine holds or into an earlier package of the
 * batch. Each table written is added to written_.
 */
#include "server/service/inventory/machine_writer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "server/service/inventory/audit_values.h"
#include "server/service/inventory/product_catalogue.h"
#include "server/service/inventory/row_arrays.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertable;
using contract::TPNPDevice;
using data::Value;
using Columns = std::vector<RowArrays::Column>;

// Reads the id that a RETURNING Id statement gave; no row or a null id throws rather than yielding
// 0.
std::int32_t FirstId(const data::QueryResult& result) {
  if (result.RowCount() < 1 || result.IsNull(0, 0)) throw std::runtime_error("The database gave no new id");
  return ParseId(result.Text(0, 0));
}

std::string Names(const Columns& columns) {
  std::string names;
  // Joins with commas, e.g. {MachineId, Tag} gives "MachineId, Tag"; the same text names the table
  // columns and the arrays' columns in an insert's select list.
  for (const RowArrays::Column& column : columns) names += (names.empty() ? "" : ", ") + std::string(column.name);
  return names;
}

// The row every device kind starts with (qmPNPDevices, besides IsAudited).
const Columns kDeviceColumns = {{"MachineId", "int"},
                                {"Description", "text"},
                                {"ConfigManagerErrorCode", "int"},
                                {"ConfigManagerUserConfig", "smallint"},
                                {"WmiId", "text"},
                                {"InstallDate", "timestamp"},
                                {"Make", "text"},
                                {"DeviceType", "text"},
                                {"AlertStatus", "smallint"}};

// One value per kDeviceColumns entry, in its order, since InsertItems pairs the two by position;
// the kind row's values follow after these.
std::vector<Value> DeviceValues(const TPNPDevice& device) {
  return {OptionalId(device.MachineId),
          device.Description,
          device.ConfigManagerErrorCode,
          device.ConfigManagerUserConfig,
          device.WmiId,
          ToValue(AuditDate(device.InstallDate)),
          device.Make,
          device.DeviceType,
          device.AlertStatus};
}

// A device kind's own row, keyed by PNPDeviceId; plain devices have none.
struct KindRow {
  // Empty for plain devices and software, for which KindRowOf returns {}; InsertItems then writes
  // only the qmPNPDevices row.
  std::string_view table;
  Columns columns;
  std::vector<Value> (*values)(const TAlertable& item);
};

KindRow KindRowOf(KindId kind) {
  using contract::TDisk;
  using contract::TNetworkAdapter;
  using contract::TProcessor;
  using contract::TVideoController;
  switch (kind) {
    case KindId::kDisks:
      return {"qmDisks",
              {{"CompressionMethod", "text"},
               {"InterfaceType", "text"},
               {"DiskSize", "bigint"},
               {"Partitions", "smallint"}},
              [](const TAlertable& item) -> std::vector<Value> {
                // The downcast holds because InsertItems calls this only for items of the case's
                // kind.
                const auto& disk = static_cast<const TDisk&>(item);
                return {disk.CompressionMethod, disk.InterfaceType, disk.DiskSize, disk.Partitions};
              }};
    case KindId::kNetworkAdapters:
      return {"qmNetworkAdapters",
              {{"AdapterType", "text"}, {"MACAddress", "text"}, {"NetConnectionID", "text"}},
              [](const TAlertable& item) -> std::vector<Value> {
                const auto& adapter = static_cast<const TNetworkAdapter&>(item);
                return {adapter.AdapterType, adapter.MACAddress, adapter.NetConnectionID};
              }};
    case KindId::kVideoControllers:
      return {"qmVideoControllers",
              {{"AdapterRAM", "bigint"},
               {"CurrentBitsPerPixel", "smallint"},
               {"CurrentHorizontalResolution", "int"},
               {"CurrentRefreshRate", "int"},
               {"CurrentVerticalResolution", "int"}},
              [](const TAlertable& item) -> std::vector<Value> {
                const auto& video = static_cast<const TVideoController&>(item);
                return {video.AdapterRAM, video.CurrentBitsPerPixel, video.CurrentHorizontalResolution,
                        video.CurrentRefreshRate, video.CurrentVerticalResolution};
              }};
    case KindId::kProcessors:
      return {"qmProcessors",
              {{"AddressWidth", "smallint"},
               {"Architecture", "smallint"},
               {"ExtClock", "int"},
               {"L2CacheSize", "int"},
               {"MaxClockSpeed", "int"},
               {"ProcessorType", "smallint"},
               {"Revision", "int"}},
              [](const TAlertable& item) -> std::vector<Value> {
                const auto& cpu = static_cast<const TProcessor&>(item);
                return {cpu.AddressWidth,  cpu.Architecture,  cpu.ExtClock, cpu.L2CacheSize,
                        cpu.MaxClockSpeed, cpu.ProcessorType, cpu.Revision};
              }};
    // Plain devices have no table of their own; software never reaches here, as InsertItems writes
    // it separately.
    case KindId::kDevices:
    case KindId::kSoftware:
      break;
  }
  return {};
}

// Same order as the values the software branch of InsertItems adds; SoftwareId is the found
// product, not a field of the package.
const Columns kInstallColumns = {{"MachineId", "int"},        {"IsMSI", "smallint"},        {"Description", "text"},
                                 {"WmiId", "text"},           {"InstallDate", "timestamp"}, {"SoftwareId", "int"},
                                 {"ProductID", "text"},       {"RegUser", "text"},          {"RegCompany", "text"},
                                 {"SpecificVersion", "text"}, {"AlertStatus", "smallint"}};

// Same order as the values in InsertSlots; slots are written without IsAudited.
const Columns kSlotColumns = {{"MachineId", "int"},
                              {"Tag", "text"},
                              {"CurrentUsage", "smallint"},
                              {"SlotDesignation", "text"},
                              {"SupportsHotPlug", "smallint"}};

// The audited rows of a table: IsAudited 1 and the rows' columns.
RowTarget AuditedRows(std::string_view table, const Columns& columns) {
  // E.g. for qmPNPDevices the columns are "IsAudited, MachineId, Description, ..." and the values
  // "1, MachineId, Description, ...": every row is marked audited, and the rest is read from the
  // same-named array columns.
  return {table, "IsAudited, " + Names(columns), "1, " + Names(columns)};
}

// What an audited package is: an installation of its own, or one its machine already has.
struct Fold {
  std::int32_t held = 0;               // the machine's installation it is
  // An index into the same batch; set only when held is 0.
  std::optional<std::size_t> earlier;  // else the package of the same audit whose installation it is
};

// A machine holds one installation of a title. A package whose product the machine has under
// another name, or which found its product through an alias (the name of a product merged into
// it), is the installation of that title there; so are two packages of one audit that meet so, the
// first one's. The same package for two architectures stays two installations.
std::vector<Fold> FoldsOf(data::Connection& db, const std::vector<const contract::TSoftwareInstall*>& installs,
                          const std::vector<FoundProduct>& products) {
  // One key row per package, made of its machine and its found product, so one statement looks up
  // every package.
  RowArrays keys({{"MachineId", "int"}, {"SoftwareId", "int"}}, installs.size());
  for (std::size_t i = 0; i < installs.size(); ++i) keys.Add({OptionalId(installs[i]->MachineId), products[i].id});
  // For each package, the machine's unarchived installations of the same product, lowest
  // installation id first within each package.
  const data::QueryResult held =
      db.Execute("SELECT k.Ordinal, ms.Id, ms.Description FROM " + keys.Unnest("k") +
                     " JOIN qmMachinesSoftware ms ON ms.MachineId = k.MachineId AND ms.SoftwareId = k.SoftwareId"
                     " AND ms.IsArchived = 0 ORDER BY k.Ordinal, ms.Id",
                 keys.Parameters());
  struct Held {
    std::int32_t id;
    std::string name;
  };
  std::vector<std::vector<Held>> held_by(installs.size());
  // Ordinal counts from 1: ordinal 1 belongs to installs[0].
  for (int r = 0; r < held.RowCount(); ++r)
    held_by[static_cast<std::size_t>(ParseId(held.Text(r, 0)) - 1)].push_back(
        {ParseId(held.Text(r, 1)), std::string(held.Text(r, 2))});
  // Two names meet when the product was found through an alias, or when SameTrimmedText does not
  // hold for them; so a package named like the stored installation of its product stays apart,
  // while one under another name folds.
  const auto meet = [](const contract::TSoftwareInstall& package, bool by_alias, const std::string& name) {
    return by_alias || !lib::SameTrimmedText(package.Description, name);
  };
  std::vector<Fold> folds(installs.size());
  // Per machine and product, the packages of this batch that became installations of their own;
  // only they can be folded onto.
  std::map<std::pair<std::string, std::int32_t>, std::vector<std::size_t>> stored;  // by machine and product
  for (std::size_t i = 0; i < installs.size(); ++i) {
    const contract::TSoftwareInstall& package = *installs[i];
    // The first meeting installation wins; the query's order makes it the lowest id.
    const auto found = std::find_if(held_by[i].begin(), held_by[i].end(),
                                    [&](const Held& h) { return meet(package, products[i].by_alias, h.name); });
    if (found != held_by[i].end()) {
      folds[i].held = found->id;
      continue;
    }
    std::vector<std::size_t>& earlier = stored[{package.MachineId, products[i].id}];
    const auto first = std::find_if(earlier.begin(), earlier.end(), [&](std::size_t e) {
      // An alias on either package makes the two meet.
      return meet(package, products[i].by_alias || products[e].by_alias, installs[e]->Description);
    });
    // A package that meets none is an installation of its own and becomes a target for later
    // packages; so earlier always names an unfolded package with a smaller index.
    if (first != earlier.end())
      folds[i].earlier = *first;
    else
      earlier.push_back(i);
  }
  return folds;
}

}  // namespace

// Returns, per item, whether it was folded into another installation instead of written; every
// item's Id is set either way.
std::vector<bool> MachineWriter::InsertItems(KindId kind, const std::vector<TAlertable*>& items) {
  std::vector<bool> held(items.size(), false);
  // Nothing to write: no statement runs and no Id is touched.
  if (items.empty()) return held;
  std::vector<std::int32_t> ids;
  if (kind == KindId::kSoftware) {
    std::vector<const contract::TSoftwareInstall*> installs;
    for (const TAlertable* item : items) installs.push_back(static_cast<const contract::TSoftwareInstall*>(item));
    const std::vector<FoundProduct> products = FindOrCreateProducts(db_, installs, written_);
    const std::vector<Fold> folds = FoldsOf(db_, installs, products);
    RowArrays rows(kInstallColumns, installs.size());
    std::vector<std::size_t> stored;  // the packages that are installations of their own
    for (std::size_t i = 0; i < installs.size(); ++i) {
      if (folds[i].held != 0 || folds[i].earlier) continue;
      const contract::TSoftwareInstall& install = *installs[i];
      rows.Add({OptionalId(install.MachineId), install.IsMSI, install.Description, install.WmiId,
                ToValue(AuditDate(install.InstallDate)), products[i].id, install.ProductID, install.RegOwner,
                install.RegCompany, install.SpecificVersion, install.AlertStatus});
      stored.push_back(i);
    }
    const RowTarget target = AuditedRows("qmMachinesSoftware", kInstallColumns);
    // An empty batch sends no insert and marks no table written. InsertRows gives the new ids in
    // row order, so inserted[s] belongs to stored[s].
    const std::vector<std::int32_t> inserted =
        rows.Empty() ? std::vector<std::int32_t>{} : InsertRows(db_, rows, {&target, 1});
    if (!rows.Empty()) written_.Add(target.table);
    ids.assign(items.size(), 0);
    for (std::size_t s = 0; s < stored.size(); ++s) ids[stored[s]] = inserted[s];
    // Example: package 0 is its own, package 1 is held by installation 7, package 2 folds onto 0;
    // with 0 inserted as 50, ids become 50, 7, 50 and held becomes false, true, true. Package 0's
    // id is set by the assignment above, before package 2 copies it.
    for (std::size_t i = 0; i < items.size(); ++i) {
      held[i] = folds[i].held != 0 || folds[i].earlier.has_value();
      if (folds[i].held != 0) ids[i] = folds[i].held;
      if (folds[i].earlier) ids[i] = ids[*folds[i].earlier];
    }
  } else {
    const KindRow own = KindRowOf(kind);
    // Kind columns follow the device columns, matching how each row's values are built below.
    Columns columns = kDeviceColumns;
    columns.insert(columns.end(), own.columns.begin(), own.columns.end());
    RowArrays rows(columns, items.size());
    for (const TAlertable* item : items) {
      std::vector<Value> values = DeviceValues(static_cast<const TPNPDevice&>(*item));
      if (own.values != nullptr)
        for (Value& value : own.values(*item)) values.push_back(std::move(value));
      rows.Add(std::move(values));
    }
    std::vector<RowTarget> targets = {AuditedRows("qmPNPDevices", kDeviceColumns)};
    // The kind row takes its PNPDeviceId from NewId0 rather than from an array column, alongside
    // the kind's own columns; it carries no IsAudited.
    if (!own.table.empty())
      targets.push_back({own.table, "PNPDeviceId, " + Names(own.columns), "NewId0, " + Names(own.columns)});
    // Device items are never folded, so held stays all false and every item gets its id from this
    // insert.
    ids = InsertRows(db_, rows, targets);
    for (const RowTarget& target : targets) written_.Add(target.table);
  }
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->Id = std::to_string(ids[i]);
  return held;
}

void MachineWriter::CreateMachine(contract::TMachineAudit& audit) {
  const contract::TOperatingSystem& os = *audit.OperatingSystem;
  // Parameters follow the column list one to one, $1 to $28; LastAudited is the audit time passed
  // through ToMinute.
  const std::int32_t id = FirstId(db_.Execute(
      "INSERT INTO qmMachines (AuditMethod, MachineName, PrimaryBus, SecondaryBus, BiosType, BiosVersion,"
      " OperatingSystem, BuildNumber, ServicePack, LastBoot, DomainRole, RegisteredUser, ProductCode, SuiteMask,"
      " Version, CurrentTimeZone, DomainName, Make, Model, PartOfDomain, TotalPhysicalMemory, UserName,"
      " UserRealName, LastAudited, AlertStatus, AlertLevel, Description, SerialNumber)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21,"
      " $22, $23, $24, $25, $26, $27, $28) RETURNING Id",
      {static_cast<std::int32_t>(audit.AuditMethod),
       audit.MachineName,
       audit.PrimaryBus,
       audit.SecondaryBus,
       audit.BiosType,
       audit.BiosVersion,
       os.Description,
       os.BuildNumber,
       os.ServicePack,
       ToValue(AuditDate(os.LastBoot)),
       os.DomainRole,
       os.RegisteredUser,
       os.ProductCode,
       os.SuiteMask,
       os.Version,
       audit.CurrentTimeZone,
       audit.DomainName,
       audit.Make,
       audit.Model,
       audit.PartOfDomain,
       audit.TotalPhysicalMemory,
       audit.UserName,
       audit.UserRealName,
       ToMinute(audit.AuditTime),
       audit.AlertStatus,
       audit.AlertLevel,
       audit.Description,
       audit.SerialNumber}));
  written_.Add("qmMachines");
  audit.Id = std::to_string(id);
  // Each component takes the new machine's id before insertion, since its row's MachineId is read
  // from the item.
  auto insert_kind = [&](KindId kind) {
    std::vector<TAlertable*> items = KindOf(kind).items(audit);
    for (TAlertable* item : items) item->MachineId = audit.Id;
    // The held flags are unused here: a package folded onto another package of this audit simply
    // shares that package's id.
    InsertItems(kind, items);
  };
  for (const KindId kind : {KindId::kProcessors, KindId::kVideoControllers, KindId::kNetworkAdapters, KindId::kDevices})
    insert_kind(kind);
  std::vector<const contract::TSlot*> slots;
  for (std::int32_t i = 0; i < audit.Slots->Count(); ++i)
    if (const auto* slot = audit.Slots->GetItem(i)) slots.push_back(slot);
  InsertSlots(id, slots);
  insert_kind(KindId::kDisks);
  insert_kind(KindId::kSoftware);
}

void MachineWriter::InsertSlots(std::int32_t machine_id, const std::vector<const contract::TSlot*>& slots) {
  if (slots.empty()) return;
  RowArrays rows(kSlotColumns, slots.size());
  for (const contract::TSlot* slot : slots)
    rows.Add({machine_id, slot->Tag, slot->CurrentUsage, slot->SlotDesignation, slot->SupportsHotPlug});
  // Slots use the same names for columns and values, without an IsAudited column; MachineId comes
  // from the given machine_id, not from the slot's field.
  const RowTarget target{"qmSlots", Names(kSlotColumns), Names(kSlotColumns)};
  InsertRows(db_, rows, {&target, 1});
  written_.Add(target.table);
}

void MachineWriter::Apply(AuditDifferences& differences, const std::string& machine_id) {
  const std::int32_t machine = ParseId(machine_id);
  // One pipelined round for the updates of each column.
  std::map<std::string, std::vector<std::vector<Value>>> updates;
  for (const FieldUpdate& update : differences.updates) {
    // HomeOf throws std::invalid_argument for an item type it does not know, which ends Apply
    // before any update has run.
    const ColumnHome home = HomeOf(update.item_type, update.field);
    // The statement text is the map key, so every update to one table, column and key condition
    // shares a statement; $1 is the item id and $2 the new value.
    updates["UPDATE " + home.table + " SET " + home.column + " = $2 WHERE " + home.key].push_back(
        {ParseId(update.id), ToValue(update.value)});
  }
  for (const auto& [sql, sets] : updates) db_.ExecuteEach(sql, sets);
  SlotChanges& slots = differences.slots;
  // The delete runs before the inserts, so slots reinserted by this change are kept.
  if (slots.delete_all) db_.Execute("DELETE FROM qmSlots WHERE MachineId = $1", {machine});
  InsertSlots(machine, slots.inserts);
  std::vector<std::vector<Value>> usages;
  for (const contract::TSlot* slot : slots.usage_updates) usages.push_back({slot->CurrentUsage, machine, slot->Tag});
  db_.ExecuteEach("UPDATE qmSlots SET CurrentUsage = $1 WHERE MachineId = $2 AND Tag = $3", usages);
  // The new components, a kind at a time; each one's new-component alert takes its id. A package
  // that is an installation the machine has is no new component: its alert goes.
  std::map<KindId, std::vector<const NewItem*>> by_kind;
  // The map visits kinds in KindId order: disks, processors, network adapters, video controllers,
  // devices, software.
  for (const NewItem& added : differences.new_items) by_kind[added.kind].push_back(&added);
  std::vector<std::size_t> gone;
  for (const auto& [kind, added] : by_kind) {
    std::vector<TAlertable*> items;
    for (const NewItem* item : added) {
      item->item->MachineId = machine_id;
      // Set on the item before insertion, so the row is written with status 1 and the machine's
      // id.
      item->item->AlertStatus = 1;
      items.push_back(item->item);
    }
    const std::vector<bool> held = InsertItems(kind, items);
    for (std::size_t i = 0; i < added.size(); ++i) {
      // A held package's alert index is queued; the indices stay valid because no alert is erased
      // until every kind is done.
      if (held[i])
        gone.push_back(added[i]->alert);
      else
        differences.alerts[added[i]->alert].item_id = added[i]->item->Id;
    }
  }
  // Erasing from the highest index down keeps the rest valid: with 2 and 5 gone, erasing 2 first
  // would shift 5 to 4.
  std::sort(gone.begin(), gone.end(), std::greater<>());
  for (const std::size_t alert : gone)
    differences.alerts.erase(differences.alerts.begin() + static_cast<std::ptrdiff_t>(alert));
}

}  // namespace vex::service::inventory
