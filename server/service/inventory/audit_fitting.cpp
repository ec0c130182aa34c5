/*
 * Fits a posted audit to its columns, driven by tables of member pointers. Text fields are made
 * storable and cut to a length in characters. Number fields are range-checked and raise
 * std::invalid_argument naming the field, its owner and the value. FitToColumns walks the machine,
 * its operating system, AuditTime, each device list, the software and the slots. It begins with
 * FitIdentityToColumns, so a full post and a look-up fit the identifying names the same way.
 */
#include "server/service/inventory/audit_fitting.h"

#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

#include "server/service/core/column_text.h"
#include "vex/data/errors.h"
#include "vex/data/timestamp.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertable;
using contract::TDisk;
using contract::TMachineAudit;
using contract::TNetworkAdapter;
using contract::TOperatingSystem;
using contract::TPNPDevice;
using contract::TProcessor;
using contract::TSlot;
using contract::TSoftwareInstall;
using contract::TVideoController;

// A text member and the column's length in characters, which is passed to CutToColumn.
template <class T>
struct TextField {
  std::string T::*member;
  std::size_t characters;
};

// A number member and its inclusive range. The name is used only in the error message.
template <class T>
struct NumberField {
  std::string_view name;
  std::int32_t T::*member;
  std::int32_t low;
  std::int32_t high;
};

// The range of a 16-bit integer, -32768 to 32767. For example, Partitions 40000 is refused with a
// message naming the field.
constexpr std::int32_t kSmallMin = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kSmallMax = std::numeric_limits<std::int16_t>::max();

// What a machine is looked up by, which a network scan stores as well. The names' citext columns
// take any length but their indexes do not: they hold what the machine and network-machine
// lists give them.
constexpr TextField<TMachineAudit> kMachineIdentity[] = {
    {&TMachineAudit::RemoteName, 255},
    {&TMachineAudit::MachineName, 127},
    {&TMachineAudit::SerialNumber, 50},
};
constexpr TextField<TMachineAudit> kMachineTexts[] = {
    {&TMachineAudit::PrimaryBus, 32},
    {&TMachineAudit::SecondaryBus, 32},
    {&TMachineAudit::BiosType, 255},
    {&TMachineAudit::BiosVersion, 127},
    {&TMachineAudit::Description, 255},
    {&TMachineAudit::DomainName, 255},
    {&TMachineAudit::Make, 255},
    {&TMachineAudit::Model, 127},
    {&TMachineAudit::UserName, 127},
    {&TMachineAudit::UserRealName, 127},
};
constexpr TextField<TOperatingSystem> kSystemTexts[] = {
    {&TOperatingSystem::Description, 255}, {&TOperatingSystem::BuildNumber, 32},
    {&TOperatingSystem::ServicePack, 127}, {&TOperatingSystem::RegisteredUser, 255},
    {&TOperatingSystem::ProductCode, 255}, {&TOperatingSystem::Version, 32},
};
// Applies to every item list, software included, before the kind's own fields.
constexpr TextField<TAlertable> kItemTexts[] = {{&TAlertable::WmiId, 255}, {&TAlertable::Description, 255}};
// Applies to every device list on top of the item texts, whatever the device's own type.
constexpr TextField<TPNPDevice> kDeviceTexts[] = {{&TPNPDevice::Make, 255}, {&TPNPDevice::DeviceType, 50}};
constexpr TextField<TDisk> kDiskTexts[] = {{&TDisk::CompressionMethod, 50}, {&TDisk::InterfaceType, 64}};
constexpr TextField<TNetworkAdapter> kAdapterTexts[] = {{&TNetworkAdapter::AdapterType, 255},
                                                        {&TNetworkAdapter::MACAddress, 255},
                                                        {&TNetworkAdapter::NetConnectionID, 255}};
// The publisher names an organisation; the help link and version are the product's.
constexpr TextField<TSoftwareInstall> kInstallTexts[] = {
    {&TSoftwareInstall::SpecificVersion, 50}, {&TSoftwareInstall::Publisher, 255}, {&TSoftwareInstall::HelpLink, 255},
    {&TSoftwareInstall::ProductID, 255},      {&TSoftwareInstall::RegOwner, 255},  {&TSoftwareInstall::RegCompany, 255},
};
constexpr TextField<TSlot> kSlotTexts[] = {{&TSlot::Tag, 50}, {&TSlot::SlotDesignation, 50}};

// AlertStatus may be only 0 or 1, the values the comparison reads as accepted or unaccepted.
constexpr NumberField<TMachineAudit> kMachineNumbers[] = {
    {"AlertLevel", &TMachineAudit::AlertLevel, kSmallMin, kSmallMax},
    {"AlertStatus", &TMachineAudit::AlertStatus, 0, 1},
};
constexpr NumberField<TOperatingSystem> kSystemNumbers[] = {
    {"DomainRole", &TOperatingSystem::DomainRole, kSmallMin, kSmallMax}};
constexpr NumberField<TAlertable> kItemNumbers[] = {{"AlertStatus", &TAlertable::AlertStatus, 0, 1}};
constexpr NumberField<TDisk> kDiskNumbers[] = {{"Partitions", &TDisk::Partitions, kSmallMin, kSmallMax}};
constexpr NumberField<TVideoController> kVideoNumbers[] = {
    {"CurrentBitsPerPixel", &TVideoController::CurrentBitsPerPixel, kSmallMin, kSmallMax}};
constexpr NumberField<TProcessor> kProcessorNumbers[] = {
    {"AddressWidth", &TProcessor::AddressWidth, kSmallMin, kSmallMax},
    {"Architecture", &TProcessor::Architecture, kSmallMin, kSmallMax},
    {"ProcessorType", &TProcessor::ProcessorType, kSmallMin, kSmallMax},
};
constexpr NumberField<TSlot> kSlotNumbers[] = {{"CurrentUsage", &TSlot::CurrentUsage, kSmallMin, kSmallMax}};

// The text is made storable first and cut second, so the length is measured on the text that will
// be stored. For example, a 300-character Description comes out as its first 255 characters.
template <class T>
void FitTexts(T& record, std::span<const TextField<T>> fields) {
  for (const TextField<T>& field : fields) {
    std::string& text = record.*field.member;
    // Most texts fit as they are: only one that does not is copied.
    if (!IsStorable(text)) text = StorableText(text);
    // size() counts bytes, and a character takes at least one byte. So a text within the limit in
    // bytes is within it in characters, and only longer ones go to CutToColumn.
    if (text.size() > field.characters) text = CutToColumn(text, field.characters);
  }
}

// `owner` names the record in the message: the machine, or an item by its WmiId.
template <class T>
void CheckNumbers(const T& record, std::span<const NumberField<T>> fields, const std::string& owner) {
  for (const NumberField<T>& field : fields) {
    const std::int32_t value = record.*field.member;
    // Example message: "The audit cannot be stored: AlertStatus of the item "A" is 2, outside 0 to
    // 1". The first field out of range stops the whole audit.
    if (value < field.low || value > field.high)
      throw std::invalid_argument("The audit cannot be stored: " + std::string(field.name) + " of " + owner + " is " +
                                  std::to_string(value) + ", outside " + std::to_string(field.low) + " to " +
                                  std::to_string(field.high));
  }
}

// Used to name an item in an error message, e.g. the item "A" for WmiId A.
std::string ItemName(const TAlertable& item) { return "the item " + lib::Quoted(item.WmiId); }

// Every item of the list, fitted as an item and by `fit_kind` for its kind's own fields.
template <class List, class FitKind>
void FitItems(List& list, FitKind fit_kind) {
  // Null entries are skipped. Each item is fitted as an item first, so its WmiId is already fitted
  // when the kind's checks quote it.
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    auto* item = list.GetItem(i);
    if (item == nullptr) continue;
    FitTexts<TAlertable>(*item, kItemTexts);
    CheckNumbers<TAlertable>(*item, kItemNumbers, ItemName(*item));
    fit_kind(*item);
  }
}

// Every device list is fitted with the device texts, then its own texts and numbers. The empty
// default spans leave the latter two out.
template <class Device, class List>
void FitDevices(List& list, std::span<const TextField<Device>> texts = {},
                std::span<const NumberField<Device>> numbers = {}) {
  // The lambda captures the spans by reference, which is sound because FitItems calls it before
  // FitDevices returns.
  FitItems(list, [&](Device& device) {
    FitTexts<TPNPDevice>(device, kDeviceTexts);
    FitTexts<Device>(device, texts);
    CheckNumbers<Device>(device, numbers, ItemName(device));
  });
}

}  // namespace

void FitIdentityToColumns(TMachineAudit& audit) {
  FitTexts<TMachineAudit>(audit, kMachineIdentity);
  // A serial number the agent could not read comes blank: it is none, to the look-up, the
  // comparison and the stored machine alike.
  if (lib::IsBlank(audit.SerialNumber)) audit.SerialNumber.clear();
}

void FitToColumns(TMachineAudit& audit) {
  FitIdentityToColumns(audit);
  FitTexts<TMachineAudit>(audit, kMachineTexts);
  CheckNumbers<TMachineAudit>(audit, kMachineNumbers, "the machine");
  FitTexts<TOperatingSystem>(*audit.OperatingSystem, kSystemTexts);
  CheckNumbers<TOperatingSystem>(*audit.OperatingSystem, kSystemNumbers, "the machine");
  // AuditTime is a plain number. Decoding it as a timestamp tests whether it can be stored, and
  // that failure is turned into the same std::invalid_argument as the range checks.
  try {
    data::DecodeTimestamp(lib::DateTime{audit.AuditTime});
  } catch (const data::DataError&) {
    throw std::invalid_argument("The audit cannot be stored: its AuditTime " + std::to_string(audit.AuditTime) +
                                " is no date");
  }
  FitDevices<TPNPDevice>(*audit.PNPDevices);
  FitDevices<TDisk>(*audit.Disks, kDiskTexts, kDiskNumbers);
  FitDevices<TNetworkAdapter>(*audit.NetworkAdapters, kAdapterTexts);
  FitDevices<TVideoController>(*audit.VideoControllers, {}, kVideoNumbers);
  FitDevices<TProcessor>(*audit.Processors, {}, kProcessorNumbers);
  FitItems(*audit.Software, [](TSoftwareInstall& install) { FitTexts<TSoftwareInstall>(install, kInstallTexts); });
  // Slots are not items, so they are fitted directly and named by their Tag.
  for (std::int32_t i = 0; i < audit.Slots->Count(); ++i) {
    if (TSlot* slot = audit.Slots->GetItem(i)) {
      FitTexts<TSlot>(*slot, kSlotTexts);
      CheckNumbers<TSlot>(*slot, kSlotNumbers, "the slot " + lib::Quoted(slot->Tag));
    }
  }
}

}  // namespace vex::service::inventory
