/*
 * Compares a posted machine audit with the stored audit of the same machine and gathers the
 * outcome in one AuditDifferences, without reading or writing the database. CompareAudits returns
 * early for a machine that is not compared. Otherwise it builds one Comparison bound to the stored
 * audit, the alert rules and the output, then runs the machine fields, the slots and each item
 * kind in that order, and every step appends to the same output. Alerts get their notify flag from
 * the stored machine's AlertLevel. Each new component records the index of its alert, so the
 * writer can later give that alert the component's id.
 */
#include "server/service/inventory/audit_comparison.h"

#include <string_view>
#include <unordered_map>

#include "server/service/inventory/audit_values.h"
#include "server/support/variant_conversions.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {
namespace {

using contract::TAlertable;
using contract::TMachineAudit;

// A stored machine at this level makes CompareAudits return skipped. A stored item at this level
// is passed over, so it never raises a missing-component alert; its WmiId is still in the stored
// index, so a posted item with that id is not new either.
constexpr std::int32_t kNotCompared = 2;  // AlertLevel
// A matched stored item with this status raises its new-component alert again on each comparison.
// SaveAlerts deletes any alert that is not raised again, so this keeps the alert alive until the
// status changes.
constexpr std::int32_t kUnaccepted = 1;   // AlertStatus

// One machine value that can raise an alert: its alert type and the reader that takes the value
// from an audit. The same reader is applied to both the stored and the posted audit.
struct MachineField {
  std::int32_t alert_type;
  lib::Variant (*read)(const TMachineAudit& audit);
  // The audit leaves it blank when it cannot read it (a serial number needs root): a blank one
  // says nothing of the machine, as the matching of machines by serial number takes it.
  bool blank_when_unread = false;
};

// Machine values that raise alerts; there is no silent update of these.
const MachineField kMachineFields[] = {
    {4, [](const TMachineAudit& a) { return lib::Variant(a.PrimaryBus); }},
    {5, [](const TMachineAudit& a) { return lib::Variant(a.BiosType); }},
    {6, [](const TMachineAudit& a) { return lib::Variant(a.BiosVersion); }},
    {7, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->Description); }},
    {36, [](const TMachineAudit& a) { return lib::Variant(a.SerialNumber); }, true},
    {8, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->BuildNumber); }},
    {9, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->ServicePack); }},
    {10, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->DomainRole); }},
    {11, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->RegisteredUser); }},
    {12, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->ProductCode); }},
    {13, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->SuiteMask); }},
    {14, [](const TMachineAudit& a) { return lib::Variant(a.OperatingSystem->Version); }},
    {15, [](const TMachineAudit& a) { return lib::Variant(a.DomainName); }},
    {16, [](const TMachineAudit& a) { return lib::Variant(a.PartOfDomain); }},
    {17, [](const TMachineAudit& a) { return lib::Variant(a.TotalPhysicalMemory); }},
};

// The type an alert records: the new value's type, or the old value's when the new value is null,
// so a value that disappeared still reports the type it had.
lib::VarType TypeOf(const lib::Variant& new_value, const lib::Variant& old_value) {
  return (new_value.IsNull() ? old_value : new_value).Type();
}

// Whether an item's field holds the same value in both audits: texts trimmed and in either letter
// case, other values as SameVarValue holds them. Two texts are compared where they are.
bool SameFieldValue(const lib::Variant& new_value, const lib::Variant& old_value) {
  // Each pointer is non-null only when its variant holds a string. Only a text against a text
  // takes the direct path; a text against a number, for example, is trimmed and compared through
  // SameVarValue.
  const auto* new_text = new_value.Get<std::string>();
  const auto* old_text = old_value.Get<std::string>();
  if (new_text != nullptr && old_text != nullptr) return lib::SameTrimmedText(*new_text, *old_text);
  return SameVarValue(TrimVariant(old_value), TrimVariant(new_value), TypeOf(new_value, old_value));
}

// Whether a field's value is stored as it stands: their texts are equal.
bool SameStoredText(const lib::Variant& new_value, const lib::Variant& old_value) {
  // Exact comparison, unlike SameFieldValue: " Abc" and "abc" differ here. A field that never
  // alerts (alert type 0) whose posted value changed only in case or spacing is therefore still
  // written.
  const auto* new_text = new_value.Get<std::string>();
  const auto* old_text = old_value.Get<std::string>();
  if (new_text != nullptr && old_text != nullptr) return *new_text == *old_text;
  return lib::VarToStr(new_value) == lib::VarToStr(old_value);
}

// What an alert calls its item: its description, else what it has (its maker and its type), else
// its WmiId, so that no alert names an empty item.
std::string AlertItemName(const TAlertable& item) {
  // Example: a disk with a blank Description, Make "X" and InterfaceType " IDE " is named "X IDE".
  // With neither a maker nor a type, the trimmed WmiId is used.
  if (!lib::Trim(item.Description).empty()) return item.Description;
  std::string type;
  if (const auto* disk = dynamic_cast<const contract::TDisk*>(&item)) type = lib::Trim(disk->InterfaceType);
  if (const auto* adapter = dynamic_cast<const contract::TNetworkAdapter*>(&item)) type = lib::Trim(adapter->AdapterType);
  std::string name;
  if (const auto* device = dynamic_cast<const contract::TPNPDevice*>(&item)) name = lib::Trim(device->Make);
  if (!type.empty()) name += (name.empty() ? "" : " ") + type;
  return name.empty() ? std::string(lib::Trim(item.WmiId)) : name;
}

// The keys view the items' WmiIds, which outlive the index.
using WmiIndex = std::unordered_map<std::string_view, std::size_t>;

// Each item's trimmed WmiId to its index; the first of equal ids is kept.
WmiIndex IndexByWmiId(const std::vector<TAlertable*>& items) {
  // Reserving up front avoids rehashing. emplace leaves an existing key untouched, so of two items
  // with WmiIds "A" and " A " only the first is ever matched.
  WmiIndex index;
  index.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) index.emplace(lib::Trim(items[i]->WmiId), i);
  return index;
}

// Gathers the differences of one posted audit against one stored audit into out_. notify_ is fixed
// at construction: item alerts notify only when the stored machine's AlertLevel is 0.
class Comparison {
 public:
  Comparison(const TMachineAudit& stored, const AlertRules& rules, AuditDifferences& out)
      : stored_(stored), rules_(rules), out_(out), notify_(stored.AlertLevel == 0) {}

  // Alert-raising machine fields are compared trimmed on both sides. The remaining machine fields
  // are overwritten silently whenever they differ, and raise no alert.
  void CompareMachine(const TMachineAudit& posted) {
    for (const MachineField& field : kMachineFields) {
      const lib::Variant old_value = TrimVariant(field.read(stored_));
      const lib::Variant new_value = TrimVariant(field.read(posted));
      // This runs before the comparison. A stored serial "ABC" against a blank posted one raises
      // no alert, and since no update follows either, the stored serial stays as it is.
      if (field.blank_when_unread && lib::IsBlank(lib::VarToStr(new_value))) continue;
      // Machine values compare exactly, texts in their letter case too.
      if (old_value == new_value || rules_.Suppresses(field.alert_type, "")) continue;
      RaisedAlert& alert = Raise({}, std::string(item_type::kMachines), stored_.MachineName, field.alert_type);
      Describe(alert, old_value, new_value);
      // Machine alerts never notify, whatever notify_ holds.
      alert.notify = false;
    }
    // These are compared exactly, without trimming, so a change in spacing alone is also written.
    if (posted.CurrentTimeZone != stored_.CurrentTimeZone)
      Update(item_type::kMachines, stored_.Id, "CurrentTimeZone", posted.CurrentTimeZone);
    if (posted.UserName != stored_.UserName) Update(item_type::kMachines, stored_.Id, "UserName", posted.UserName);
    if (posted.UserRealName != stored_.UserRealName)
      Update(item_type::kMachines, stored_.Id, "UserRealName", posted.UserRealName);
    if (posted.OperatingSystem->LastBoot != stored_.OperatingSystem->LastBoot)
      Update(item_type::kMachines, stored_.Id, "LastBoot", AuditDate(posted.OperatingSystem->LastBoot));
    // The stored audit's time is its LastAudited, kept to the minute (never audited: NaN, unequal to any).
    if (const lib::DateTime audited = ToMinute(posted.AuditTime); audited.value != stored_.AuditTime)
      Update(item_type::kMachines, stored_.Id, "LastAudited", audited);
  }

  // When the slot counts differ, by_tag stays empty and every posted slot goes to inserts. For
  // example, 3 stored slots against 4 posted gives delete_all and 4 inserts. With equal counts,
  // slots are matched by Tag: an unknown Tag is inserted, and a changed CurrentUsage is updated.
  void CompareSlots(const TMachineAudit& posted, const TMachineAudit& stored) {
    SlotChanges& slots = out_.slots;
    slots.delete_all = posted.Slots->Count() != stored.Slots->Count();
    std::unordered_map<std::string, const contract::TSlot*> by_tag;
    if (!slots.delete_all)
      for (std::int32_t i = 0; i < stored.Slots->Count(); ++i)
        if (const auto* slot = stored.Slots->GetItem(i)) by_tag.emplace(slot->Tag, slot);
    for (std::int32_t i = 0; i < posted.Slots->Count(); ++i) {
      const auto* slot = posted.Slots->GetItem(i);
      if (slot == nullptr) continue;
      const auto found = by_tag.find(slot->Tag);
      if (found == by_tag.end())
        slots.inserts.push_back(slot);
      else if (found->second->CurrentUsage != slot->CurrentUsage)
        slots.usage_updates.push_back(slot);
    }
  }

  // The first pass covers stored items (missing, changed, or still unaccepted). The second pass
  // covers posted items that have no stored match.
  void CompareKind(const ItemKind& kind, TMachineAudit& posted, TMachineAudit& stored) {
    const std::vector<TAlertable*> posted_items = kind.items(posted);
    const std::vector<TAlertable*> stored_items = kind.items(stored);
    const WmiIndex posted_index = IndexByWmiId(posted_items);
    const WmiIndex stored_index = IndexByWmiId(stored_items);
    for (const TAlertable* item : stored_items) {
      if (item->AlertLevel == kNotCompared) continue;
      const auto match = posted_index.find(lib::Trim(item->WmiId));
      // The look-up uses the trimmed WmiId, the same key IndexByWmiId stored.
      if (match == posted_index.end()) {
        Raise(item->Id, std::string(kind.item_type), AlertItemName(*item), kMissingComponent);
        continue;
      }
      // When posted WmiIds repeat, every stored item with that id is compared against the first
      // posted one.
      CompareItem(kind, *posted_items[match->second], *item);
      if (item->AlertStatus == kUnaccepted) Raise(item->Id, std::string(kind.item_type), AlertItemName(*item), kNewComponent);
    }
    for (TAlertable* item : posted_items) {
      // An excluded posted item is neither alerted nor stored as new.
      if (rules_.Excludes(item->WmiId) || stored_index.contains(lib::Trim(item->WmiId))) continue;
      Raise({}, std::string(kind.item_type), AlertItemName(*item), kNewComponent);
      // Raise has just appended this item's alert, so size() - 1 is its index.
      out_.new_items.push_back({kind.id, item, out_.alerts.size() - 1});
    }
  }

 private:
  // Alerting fields raise an alert, or write the new value when the rules auto-change them.
  // Non-alerting fields are always written when their stored text differs. Devices also raise a
  // configuration problem alert for a positive error code.
  void CompareItem(const ItemKind& kind, const TAlertable& posted, const TAlertable& stored) {
    for (const ItemField& field : kind.fields) {
      if (field.alert_type == 0) continue;
      const lib::Variant old_value = field.read(stored);
      const lib::Variant new_value = field.read(posted);
      // A suppressed field is neither alerted nor written.
      if (SameFieldValue(new_value, old_value) || rules_.Suppresses(field.alert_type, stored.WmiId)) continue;
      if (rules_.AutoChanges(field.alert_type, stored.WmiId)) {
        AddFieldUpdate(kind, field, posted, stored);
        continue;
      }
      // The values are compared before trimming, but the alert records them trimmed.
      Describe(Raise(stored.Id, std::string(kind.item_type), AlertItemName(stored), field.alert_type),
               TrimVariant(old_value), TrimVariant(new_value));
    }
    // This second loop writes fields that can never alert (alert type 0) whenever their stored
    // text differs.
    for (const ItemField& field : kind.fields)
      if (field.alert_type == 0) AddFieldUpdate(kind, field, posted, stored);
    // The error code is read from the posted device, so the alert is raised again on every audit
    // that still reports it. It carries only a new value, e.g. "28" with the integer type.
    if (kind.id == KindId::kDevices) {
      const auto code = static_cast<const contract::TPNPDevice&>(posted).ConfigManagerErrorCode;
      if (code > 0) {
        RaisedAlert& alert = Raise(stored.Id, std::string(kind.item_type), AlertItemName(stored), kConfigurationProblem);
        alert.new_value = std::to_string(code);
        alert.value_type = static_cast<std::int32_t>(lib::VarType::Integer);
      }
    }
  }

  void AddFieldUpdate(const ItemKind& kind, const ItemField& field, const TAlertable& posted, const TAlertable& stored) {
    const lib::Variant new_value = field.read(posted);
    if (SameStoredText(new_value, field.read(stored))) return;
    // Only kinds that declare InstallDate as a date have that field converted through AuditDate;
    // other kinds write it as it was posted.
    const bool is_date = kind.install_date_is_date && lib::SameText(field.name, "InstallDate");
    Update(kind.item_type, stored.Id, field.name,
           is_date ? AuditDate(lib::VarToStr(new_value)) : new_value);
  }

  void Update(std::string_view item_type, const std::string& id, std::string_view field, lib::Variant value) {
    out_.updates.push_back({item_type, id, field, std::move(value)});
  }

  // The reference points into out_.alerts. The next emplace_back may reallocate the vector, so
  // callers use it at once.
  RaisedAlert& Raise(std::string item_id, std::string item_type, std::string description, std::int32_t alert_type) {
    RaisedAlert& alert = out_.alerts.emplace_back();
    alert.item_id = std::move(item_id);
    alert.item_type = std::move(item_type);
    alert.item_description = std::move(description);
    alert.alert_type = alert_type;
    alert.notify = notify_;
    return alert;
  }

  // Fills the alert's old value, new value and value type, with the type chosen by TypeOf.
  static void Describe(RaisedAlert& alert, const lib::Variant& old_value, const lib::Variant& new_value) {
    alert.old_value = lib::VarToStr(old_value);
    alert.new_value = lib::VarToStr(new_value);
    alert.value_type = static_cast<std::int32_t>(TypeOf(new_value, old_value));
  }

  // This reference is held for the whole comparison, so the stored audit must outlive the
  // Comparison.
  const TMachineAudit& stored_;
  const AlertRules& rules_;
  AuditDifferences& out_;
  bool notify_;
};

}  // namespace

// The order matters only within out: alerts appear machine first, then kind by kind, and the
// NewItem indexes refer to that order.
AuditDifferences CompareAudits(TMachineAudit& posted, TMachineAudit& stored, const AlertRules& rules) {
  AuditDifferences out;
  if (stored.AlertLevel == kNotCompared) {
    out.skipped = true;
    return out;
  }
  Comparison comparison(stored, rules, out);
  comparison.CompareMachine(posted);
  comparison.CompareSlots(posted, stored);
  for (const ItemKind& kind : ItemKinds()) comparison.CompareKind(kind, posted, stored);
  return out;
}

}  // namespace vex::service::inventory
