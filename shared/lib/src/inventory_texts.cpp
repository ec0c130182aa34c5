/*
 * Maps inventory alert codes and item tables to the captions and explanations shown to the user,
 * plus a few small enum-to-text lookups. kAlertTexts gives each known code a caption and an
 * explanation; codes 1 and 2 (new and missing item) instead take their caption word and
 * explanation from kItemKinds, chosen by the inventory table name. AlertTypeDescription joins an
 * explanation with the shared advice sentence for every code except new item, missing item and
 * device configuration. Unknown codes, unknown tables and values outside a table's range give
 * empty text rather than an error.
 */
#include "vex/lib/inventory_texts.h"

#include <algorithm>
#include <array>
#include <span>

namespace vex::lib {
namespace {

// One row per alert code; a caption may hold "%s" for the item word, and an empty explanation
// means none is shown.
struct AlertText {
  int code;
  std::string_view caption;
  std::string_view explanation;
};

constexpr int kNewItem = 1;
constexpr int kMissingItem = 2;
constexpr int kDeviceConfiguration = 127;

// Codes run 0 to 36 and then 127; AlertTypeCodes returns them in this order and FindAlert searches
// it from the front.
constexpr std::array kAlertTexts{
    AlertText{0, "OK", ""},
    AlertText{kNewItem, "New %s detected", ""},
    AlertText{kMissingItem, "Missing %s", ""},
    AlertText{3, "Reminder", ""},
    AlertText{4, "Primary bus type differs",
              "The primary bus type for this machine differs from that stored in your inventory."},
    AlertText{5, "Bios type differs", "The bios has changed since the last time this machine was audited."},
    AlertText{6, "Bios version changed", "The bios version has changed since the last time this machine was audited."},
    AlertText{7, "Operating System differs",
              "The operating system installed on this machine differs from that stored in your inventory."},
    AlertText{8, "Operating System build number changed",
              "The operating system build number has changed since the last time this machine was audited."},
    AlertText{9, "Operating System service pack", "The operating system service pack on this machine has changed."},
    AlertText{10, "Domain role changed", "The domain role of this machine has changed."},
    AlertText{11, "Registered user changed", "The registered user of this machine has changed."},
    AlertText{12, "Operating System product code differs",
              "The operating system product code has changed since the last time this machine was audited."},
    AlertText{13, "Operating System suite mask changed",
              "The operating system suite mask has changed since the last time this machine was audited."},
    AlertText{14, "Operating System version changed",
              "The operating system version has changed since the last time this machine was audited."},
    AlertText{15, "Domain name changed",
              "The domain that this machine belongs to has changed since the last time this machine was audited."},
    AlertText{16, "Domain participation changed", "The machine's Domain participation has changed."},
    AlertText{17, "Physical memory changed",
              "The amount of physical memory installed in this machine has changed since the last time it was "
              "audited."},
    AlertText{18, "Disk interface type differs",
              "The interface type of this disk differs from that recorded in your inventory."},
    AlertText{19, "Disk size differs", "The size of this disk differs from that recorded in your inventory."},
    AlertText{20, "Video memory differs",
              "The amount of video memory for this adapter differs from that recorded in your inventory."},
    AlertText{21, "Processor type differs", "The type of this processor differs from that recorded in your inventory."},
    AlertText{22, "Processor clock speed differs",
              "The clock speed of this processor differs from that recorded in your inventory."},
    AlertText{23, "Processor revision number changed",
              "The processor revision number differs from that recorded in your inventory."},
    AlertText{24, "Level 2 cache size changed",
              "The level 2 cache size for this processor differs from that recorded in your inventory."},
    AlertText{25, "External clock speed changed", "The external clock speed of this processor has changed."},
    AlertText{26, "Processor architecture differs",
              "The architecture of this processor differs from that recorded in your inventory."},
    AlertText{27, "Processor address width differs",
              "The address width of this processor differs from that recorded in your inventory."},
    AlertText{28, "Network adapter type differs",
              "The type of this network adapter differs from that recorded in your inventory."},
    AlertText{29, "MAC address changed",
              "The MAC address of this network adapter differs from that recorded in your inventory."},
    AlertText{30, "Publisher changed", "The publisher of this software has changed."},
    AlertText{31, "Product code differs", "The product code for this software differs from that recorded in your inventory."},
    AlertText{32, "Registered to a different owner", "This user that this software is registered to has changed."},
    AlertText{33, "Registered to a different company", "This company that this software is registered to has changed."},
    AlertText{34, "Product help link changed", "The help link for this product has changed."},
    AlertText{35, "New software version detected", "The product version differs from that recorded in your inventory."},
    AlertText{36, "Serial number changed", ""},
    AlertText{kDeviceConfiguration, "A problem was found with the device configuration",
              "A problem was found with the configuration of this device. You should consider reconfiguring this "
              "device."},
};

// These four explanations are shared by the item kinds below: every device table uses the device
// texts and the software table the software texts.
constexpr std::string_view kDeviceNewText =
    "Deskhub has detected a new device on this machine. You should consider either adding this device to your "
    "inventory or ignoring it, to prevent this alert from showing in the future.";
constexpr std::string_view kDeviceMissingText =
    "Deskhub is unable to locate this device. It is likely that this device was removed or is not functioning "
    "properly. You should consider either repairing this device or removing it from your inventory, to prevent "
    "this alert from showing in the future.";
constexpr std::string_view kSoftwareNewText =
    "Deskhub has detected new software installed on this machine. You should consider either adding the "
    "installation to your inventory or ignoring it, to prevent this alert from showing in the future.";
constexpr std::string_view kSoftwareMissingText =
    "Deskhub is unable to locate this software. It is likely that this software was removed or is not functioning "
    "properly. You should consider either reinstalling this software or ignoring it, to prevent this alert from "
    "showing in the future.";
// Starts with a blank so it can be appended right after an explanation's final full stop;
// AlertAdvice strips that blank to show it alone.
constexpr std::string_view kAdvice =
    " You should consider updating the machine details to reflect these changes. If you do not wish to be alerted "
    "about changes such as this in the future, you can either ignore alerts of this type or enable smart update, "
    "in which case changes will be made automatically, without notifying you.";

struct ItemKind {
  std::string_view tableName;
  std::string_view word;
  std::string_view newText;
  std::string_view missingText;
};

// The table name is the key matched by KindOf; the word fills "%s" in the new and missing
// captions.
constexpr std::array kItemKinds{
    ItemKind{"qmPNPDevices", "device", kDeviceNewText, kDeviceMissingText},
    ItemKind{"qmPNPDevicesDisks", "disk", kDeviceNewText, kDeviceMissingText},
    ItemKind{"qmPNPDevicesNetworkAdapters", "network adapter", kDeviceNewText, kDeviceMissingText},
    ItemKind{"qmPNPDevicesProcessors", "processor", kDeviceNewText, kDeviceMissingText},
    ItemKind{"qmPNPDevicesVideoControllers", "video controller", kDeviceNewText, kDeviceMissingText},
    ItemKind{"qmMachinesSoftwareEx", "software", kSoftwareNewText, kSoftwareMissingText},
};

// Table names compare exactly, case included; other tables have an empty kind.
ItemKind KindOf(std::string_view tableName) {
  const auto kind = std::ranges::find(kItemKinds, tableName, &ItemKind::tableName);
  // An unknown table gets an empty word and empty texts, so its captions and explanations come out
  // with nothing in their place.
  return kind == kItemKinds.end() ? ItemKind{} : *kind;
}

const AlertText* FindAlert(int code) {
  const auto text = std::ranges::find(kAlertTexts, code, &AlertText::code);
  return text == kAlertTexts.end() ? nullptr : &*text;
}

std::string TextAt(std::span<const std::string_view> texts, int value) {
  // Negative values and values past the end both give an empty string, so a caller need not check
  // the range first.
  return value >= 0 && static_cast<std::size_t>(value) < texts.size() ? std::string(texts[value]) : std::string();
}

}  // namespace

// Example: code 1 with "qmPNPDevicesDisks" gives "New disk detected"; code 2 with an unknown table
// gives "Missing " followed by an empty word.
std::string AlertTypeText(int alertType, std::string_view tableName) {
  const AlertText* text = FindAlert(alertType);
  // Unknown codes give an empty caption.
  if (text == nullptr) return {};
  std::string caption(text->caption);
  // Only the new and missing captions hold "%s", so the find is sure to succeed for these two
  // codes.
  if (AlertNamesItemKind(alertType)) caption.replace(caption.find("%s"), 2, KindOf(tableName).word);
  return caption;
}

std::vector<int> AlertTypeCodes() {
  std::vector<int> codes;
  for (const AlertText& text : kAlertTexts) codes.push_back(text.code);
  return codes;
}

bool AlertNamesItemKind(int alertType) { return alertType == kNewItem || alertType == kMissingItem; }

std::vector<std::string_view> AlertItemTables() {
  std::vector<std::string_view> tables;
  for (const ItemKind& kind : kItemKinds) tables.push_back(kind.tableName);
  return tables;
}

std::string AlertExplanation(std::string_view tableName, int alertType) {
  // New and missing items depend on the table, not on kAlertTexts, whose explanations for these
  // codes are empty.
  if (alertType == kNewItem) return std::string(KindOf(tableName).newText);
  if (alertType == kMissingItem) return std::string(KindOf(tableName).missingText);
  const AlertText* text = FindAlert(alertType);
  return std::string(text == nullptr ? std::string_view() : text->explanation);
}

std::string_view AlertAdvice() { return kAdvice.substr(1); }

std::string AlertTypeDescription(std::string_view tableName, int alertType) {
  std::string description = AlertExplanation(tableName, alertType);
  // New and missing items and the device configuration problem already end in their own advice, so
  // only the remaining codes get kAdvice; unknown codes get just the advice, after an empty
  // explanation.
  if (alertType != kNewItem && alertType != kMissingItem && alertType != kDeviceConfiguration) description += kAdvice;
  return description;
}

std::string ContractTypeText(int value) {
  static constexpr std::string_view kTexts[] = {"License Only", "Media Only", "License and Media",
                                                "Maintenance Contract"};
  // Example: 2 gives "License and Media"; 4 or -1 gives an empty string.
  return TextAt(kTexts, value);
}

std::string SoftwareLicenseTypeText(int value) {
  static constexpr std::string_view kTexts[] = {"User License", "Site License", "Proprietary License", "Freeware"};
  return TextAt(kTexts, value);
}

std::string AssetStatusText(int value) {
  // Example: 4 gives "In Use"; 6 gives an empty string.
  static constexpr std::string_view kTexts[] = {"Reserved", "Other", "Unknown", "Available", "In Use", "Unavailable"};
  return TextAt(kTexts, value);
}

std::string BillingFrequencyText(int value) {
  static constexpr std::string_view kTexts[] = {"Flat", "Weekly", "Monthly", "Quarterly", "Six Monthly", "Annually"};
  return TextAt(kTexts, value);
}

}  // namespace vex::lib
