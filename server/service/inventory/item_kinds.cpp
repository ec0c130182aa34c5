/*
 * Describes each kind of item a machine audit carries: how to collect its items from the audit,
 * which fields to read from each, and where each field of an item-type view is stored. Each kKinds
 * entry ties a kind id and an item-type name to a field table and to an ItemsOf extractor for one
 * of the audit's lists. Read instances give every field a typed reader over the common TAlertable
 * base. Name look-ups ignore case. HomeOf turns an item type and field into the table, column and
 * Id-keyed condition that hold it, reaching a device's shared columns through the kind row's
 * PNPDeviceId and a product's columns through the installation's SoftwareId.
 */
#include "server/service/inventory/item_kinds.h"

#include <algorithm>
#include <stdexcept>

#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertable;

// The static_cast assumes the item really is a T; it reads one member and wraps it in a
// lib::Variant.
template <class T, auto Member>
lib::Variant Read(const TAlertable& item) {
  return lib::Variant(static_cast<const T&>(item).*Member);
}

// List is a pointer to the audit member that points at the list. The loop skips entries for which
// GetItem gives null, so the result can be shorter than Count.
template <auto List>
std::vector<TAlertable*> ItemsOf(contract::TMachineAudit& audit) {
  auto& list = *(audit.*List);
  std::vector<TAlertable*> items;
  items.reserve(static_cast<std::size_t>(list.Count()));
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (auto* item = list.GetItem(i)) items.push_back(item);
  return items;
}

using contract::TDisk;
using contract::TNetworkAdapter;
using contract::TPNPDevice;
using contract::TProcessor;
using contract::TSoftwareInstall;
using contract::TVideoController;

// Each field pairs the name it is known by with a number and a reader. The number is 0 on some
// fields and nonzero on others.
constexpr ItemField kDiskFields[] = {
    {"InterfaceType", 18, Read<TDisk, &TDisk::InterfaceType>},
    {"DiskSize", 19, Read<TDisk, &TDisk::DiskSize>},
    {"CompressionMethod", 0, Read<TDisk, &TDisk::CompressionMethod>},
    {"Partitions", 0, Read<TDisk, &TDisk::Partitions>},
};
constexpr ItemField kProcessorFields[] = {
    {"ProcessorType", 21, Read<TProcessor, &TProcessor::ProcessorType>},
    {"MaxClockSpeed", 22, Read<TProcessor, &TProcessor::MaxClockSpeed>},
    {"Revision", 23, Read<TProcessor, &TProcessor::Revision>},
    {"L2CacheSize", 24, Read<TProcessor, &TProcessor::L2CacheSize>},
    {"ExtClock", 25, Read<TProcessor, &TProcessor::ExtClock>},
    {"Architecture", 26, Read<TProcessor, &TProcessor::Architecture>},
    {"AddressWidth", 27, Read<TProcessor, &TProcessor::AddressWidth>},
};
constexpr ItemField kAdapterFields[] = {
    {"AdapterType", 28, Read<TNetworkAdapter, &TNetworkAdapter::AdapterType>},
    {"MACAddress", 29, Read<TNetworkAdapter, &TNetworkAdapter::MACAddress>},
    {"NetConnectionID", 0, Read<TNetworkAdapter, &TNetworkAdapter::NetConnectionID>},
};
constexpr ItemField kVideoFields[] = {
    {"AdapterRAM", 20, Read<TVideoController, &TVideoController::AdapterRAM>},
    {"CurrentBitsPerPixel", 0, Read<TVideoController, &TVideoController::CurrentBitsPerPixel>},
    {"CurrentHorizontalResolution", 0, Read<TVideoController, &TVideoController::CurrentHorizontalResolution>},
    {"CurrentRefreshRate", 0, Read<TVideoController, &TVideoController::CurrentRefreshRate>},
    {"CurrentVerticalResolution", 0, Read<TVideoController, &TVideoController::CurrentVerticalResolution>},
};
constexpr ItemField kDeviceFields[] = {
    {"ConfigManagerUserConfig", 0, Read<TPNPDevice, &TPNPDevice::ConfigManagerUserConfig>},
    {"ConfigManagerErrorCode", 0, Read<TPNPDevice, &TPNPDevice::ConfigManagerErrorCode>},
};
constexpr ItemField kSoftwareFields[] = {
    {"HelpLink", 34, Read<TSoftwareInstall, &TSoftwareInstall::HelpLink>},
    {"ProductID", 31, Read<TSoftwareInstall, &TSoftwareInstall::ProductID>},
    {"RegOwner", 32, Read<TSoftwareInstall, &TSoftwareInstall::RegOwner>},
    {"RegCompany", 33, Read<TSoftwareInstall, &TSoftwareInstall::RegCompany>},
    {"SpecificVersion", 35, Read<TSoftwareInstall, &TSoftwareInstall::SpecificVersion>},
    {"InstallDate", 0, Read<TSoftwareInstall, &TSoftwareInstall::InstallDate>},
};

using contract::TMachineAudit;
// KindOf indexes this array by the numeric value of KindId, so the entries must stay in KindId
// order, with disks at 0 and software at 5.
const ItemKind kKinds[] = {
    {KindId::kDisks, item_type::kDisks, kDiskFields, false, true, ItemsOf<&TMachineAudit::Disks>},
    {KindId::kProcessors, item_type::kProcessors, kProcessorFields, false, true, ItemsOf<&TMachineAudit::Processors>},
    {KindId::kNetworkAdapters, item_type::kNetworkAdapters, kAdapterFields, false, true,
     ItemsOf<&TMachineAudit::NetworkAdapters>},
    {KindId::kVideoControllers, item_type::kVideoControllers, kVideoFields, false, true,
     ItemsOf<&TMachineAudit::VideoControllers>},
    {KindId::kDevices, item_type::kDevices, kDeviceFields, true, false, ItemsOf<&TMachineAudit::PNPDevices>},
    {KindId::kSoftware, item_type::kSoftware, kSoftwareFields, true, false, ItemsOf<&TMachineAudit::Software>},
};

// The device kinds' views: their id is the kind row's id; the kind's own columns live on the kind
// row, the others on the device row it points to.
struct DeviceView {
  std::string_view item_type;
  std::string_view kind_table;
  std::span<const std::string_view> own_columns;
};
// Every kind table also owns PNPDeviceId, the link HomeOf follows to reach the device row.
constexpr std::string_view kDiskColumns[] = {"PNPDeviceId", "CompressionMethod", "DiskSize", "InterfaceType",
                                             "Partitions"};
constexpr std::string_view kProcessorColumns[] = {"PNPDeviceId",   "AddressWidth",  "Architecture", "ExtClock",
                                                  "L2CacheSize",   "MaxClockSpeed", "ProcessorType", "Revision"};
constexpr std::string_view kAdapterColumns[] = {"PNPDeviceId", "AdapterType", "MACAddress", "NetConnectionID"};
constexpr std::string_view kVideoColumns[] = {"PNPDeviceId", "AdapterRAM", "CurrentBitsPerPixel",
                                              "CurrentHorizontalResolution", "CurrentRefreshRate",
                                              "CurrentVerticalResolution"};
constexpr DeviceView kDeviceViews[] = {
    {item_type::kDisks, "qmDisks", kDiskColumns},
    {item_type::kProcessors, "qmProcessors", kProcessorColumns},
    {item_type::kNetworkAdapters, "qmNetworkAdapters", kAdapterColumns},
    {item_type::kVideoControllers, "qmVideoControllers", kVideoColumns},
};

// The installation view's columns that are not the installation's own.
struct SoftwareColumn {
  std::string_view field;
  std::string_view table;
  std::string_view column;
  std::string_view key;
};
// RegOwner is stored under a different column name, RegUser. HelpLink and Version sit on the
// product, reached through the installation's SoftwareId.
constexpr SoftwareColumn kSoftwareColumns[] = {
    {"RegOwner", "qmMachinesSoftware", "RegUser", "Id = $1"},
    {"HelpLink", "qmSoftware", "HelpLink", "Id = (SELECT SoftwareId FROM qmMachinesSoftware WHERE Id = $1)"},
    {"Version", "qmSoftware", "Version", "Id = (SELECT SoftwareId FROM qmMachinesSoftware WHERE Id = $1)"},
};

// Compares character by character after lowering case. Lengths must match too, so "qmDisks" equals
// "QMDISKS" but not "qmDisk".
bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::span<const ItemKind> ItemKinds() { return kKinds; }

// No bounds check here; it relies on every KindId value having an entry.
const ItemKind& KindOf(KindId id) { return kKinds[static_cast<std::size_t>(id)]; }

// Returns the first kind whose name matches ignoring case, or null when none does.
const ItemKind* KindOfItemType(std::string_view item_type) {
  for (const ItemKind& kind : kKinds)
    if (SameName(kind.item_type, item_type)) return &kind;
  return nullptr;
}

// Machines count as alert items, along with each of the six kinds in kKinds.
bool IsAlertItemType(std::string_view item_type) {
  return SameName(item_type, item_type::kMachines) || KindOfItemType(item_type) != nullptr;
}

ColumnHome HomeOf(std::string_view item_type, std::string_view field) {
  const std::string column(field);
  // For machines and devices the returned table is the caller's item_type text as given, keyed
  // directly by Id.
  if (SameName(item_type, item_type::kMachines) || SameName(item_type, item_type::kDevices))
    return {std::string(item_type), column, "Id = $1"};
  for (const DeviceView& view : kDeviceViews) {
    if (!SameName(item_type, view.item_type)) continue;
    // A column the kind table owns, such as DiskSize for disks, is read from the kind row. Any
    // other column, such as a description, goes to qmPNPDevices through the kind row's
    // PNPDeviceId.
    if (std::ranges::any_of(view.own_columns, [&](std::string_view c) { return SameName(c, field); }))
      return {std::string(view.kind_table), column, "Id = $1"};
    return {"qmPNPDevices", column, "Id = (SELECT PNPDeviceId FROM " + std::string(view.kind_table) + " WHERE Id = $1)"};
  }
  // Software is also accepted under the table name qmMachinesSoftware.
  if (SameName(item_type, item_type::kSoftware) || SameName(item_type, "qmMachinesSoftware")) {
    for (const SoftwareColumn& c : kSoftwareColumns)
      if (SameName(c.field, field)) return {std::string(c.table), std::string(c.column), std::string(c.key)};
    // Fields not listed in kSoftwareColumns are taken as the installation's own columns under the
    // same name.
    return {"qmMachinesSoftware", column, "Id = $1"};
  }
  // Any other item type ends the look-up with std::invalid_argument, naming the quoted type.
  throw std::invalid_argument("Unknown item type " + lib::Quoted(item_type));
}

}  // namespace vex::service::inventory
