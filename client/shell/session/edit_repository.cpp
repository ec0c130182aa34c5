/*
 * Builds the lookup lists that turn stored codes into the texts an editor shows, and answers
 * lookups against them. EditRepository builds every list once, as a function-local static, from
 * literal entries and the helpers Numbered, Named, AlertTypes, ConfigManagerErrors and
 * NetworkStatuses. EditRepositoryItem finds a list by its name, FindEditValue finds an entry by
 * its stored value, and EditText translates the found text or the list's default. Texts stay
 * untranslated in the lists: QT_TRANSLATE_NOOP only marks them for extraction, and Tr translates
 * them at lookup time in the same "EditRepository" context. NetworkStatusText adds a WMI error
 * text for negative statuses the network list lacks.
 */
#include "client/shell/session/edit_repository.h"

#include <QCoreApplication>
#include <stdexcept>

#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

// Translates in the "EditRepository" context, which must stay equal to the context written in
// every QT_TRANSLATE_NOOP below. Otherwise the marked texts are extracted under one context,
// looked up under another, and shown untranslated.
QString Tr(const char* text) { return QCoreApplication::translate("EditRepository", text); }

// Entries numbered from 0 in order, without pictures.
std::vector<EditValue> Numbered(std::initializer_list<const char*> texts) {
  std::vector<EditValue> values;
  // values.size() is read before push_back appends, so the first text gets 0, the next 1, and so
  // on. For example, {"Any", "Active"} becomes 0 Any and 1 Active, and inserting a text shifts the
  // code of every text after it.
  for (const char* text : texts) values.push_back({static_cast<int>(values.size()), text});
  return values;
}

// Entries whose stored value is a text of its own.
std::vector<EditValue> Named(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::vector<EditValue> values;
  // The value is stored as a QString, so FindEditValue takes its string branch for these entries
  // and compares the given value by its text. For example, "qmDisks" matches only a value whose
  // toString() is "qmDisks".
  for (const auto& [value, text] : entries) values.push_back({QString::fromLatin1(value), text});
  return values;
}

// The audit difference kinds of an alert: 0 to 36, and 127 like 36.
std::vector<EditValue> AlertTypes() {
  // The 37 texts are numbered 0 to 36 by position, so the last one, the device configuration
  // problem, gets 36. The entry pushed below repeats that text under 127.
  std::vector<EditValue> values =
      Numbered({QT_TRANSLATE_NOOP("EditRepository", "OK"),
                QT_TRANSLATE_NOOP("EditRepository", "New"),
                QT_TRANSLATE_NOOP("EditRepository", "Missing"),
                QT_TRANSLATE_NOOP("EditRepository", "Reminder"),
                QT_TRANSLATE_NOOP("EditRepository", "Primary bus type differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Bios type differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Bios version changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Operating System differs"),
                QT_TRANSLATE_NOOP("EditRepository", "perating System build number changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Operating System service pack"),
                QT_TRANSLATE_NOOP("EditRepository", "Domain role changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Registered user changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Operating System product code differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Operating System suite mask changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Operating System version changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Domain name changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Domain participation changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Physical memory changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Disk interface type differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Disk size differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Video memory differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Processor type differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Processor clock speed differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Processor revision number changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Level 2 cache size changed"),
                QT_TRANSLATE_NOOP("EditRepository", "External clock speed changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Processor architecture differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Processor address width differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Network adapter type differs"),
                QT_TRANSLATE_NOOP("EditRepository", "MAC address changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Publisher changed"),
                QT_TRANSLATE_NOOP("EditRepository", "Product code differs"),
                QT_TRANSLATE_NOOP("EditRepository", "Registered to a different owner"),
                QT_TRANSLATE_NOOP("EditRepository", "Registered to a different company"),
                QT_TRANSLATE_NOOP("EditRepository", "Product help link changed"),
                QT_TRANSLATE_NOOP("EditRepository", "New software version detected"),
                QT_TRANSLATE_NOOP("EditRepository", "A problem was found with the device configuration")});
  // Appended after numbering so that 127 stands apart instead of taking the next position. No
  // earlier entry holds 127, so FindEditValue reaches this one.
  values.push_back({127, QT_TRANSLATE_NOOP("EditRepository", "A problem was found with the device configuration")});
  return values;
}

// The device manager's problem codes of a Plug and Play device.
std::vector<EditValue> ConfigManagerErrors() {
  // Numbered from 0 in the listed order, so each text's position is the code it stands for.
  // Removing or inserting a text moves every later text to another code, and the repeated texts
  // keep their own positions.
  return Numbered(
      {QT_TRANSLATE_NOOP("EditRepository", "This device is working properly."),
       QT_TRANSLATE_NOOP("EditRepository", "This device is not configured correctly."),
       QT_TRANSLATE_NOOP("EditRepository", "Windows cannot load the driver for this device."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "The driver for this device might be corrupted, or your system may be running low on memory "
                         "or other resources."),
       QT_TRANSLATE_NOOP(
           "EditRepository",
           "This device is not working properly. One of its drivers or your registry might be corrupted."),
       QT_TRANSLATE_NOOP("EditRepository", "The driver for this device needs a resource that Windows cannot manage."),
       QT_TRANSLATE_NOOP("EditRepository", "The boot configuration for this device conflicts with other devices."),
       QT_TRANSLATE_NOOP("EditRepository", "Cannot filter."),
       QT_TRANSLATE_NOOP("EditRepository", "The driver loader for the device is missing."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "This device is not working properly because the controlling firmware is reporting the "
                         "resources for the device incorrectly."),
       QT_TRANSLATE_NOOP("EditRepository", "This device cannot start."),
       QT_TRANSLATE_NOOP("EditRepository", "This device failed."),
       QT_TRANSLATE_NOOP("EditRepository", "This device cannot find enough free resources that it can use."),
       QT_TRANSLATE_NOOP("EditRepository", "Windows cannot verify this device's resources."),
       QT_TRANSLATE_NOOP("EditRepository", "This device cannot work properly until you restart your computer."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "This device is not working properly because there is probably a re-enumeration problem."),
       QT_TRANSLATE_NOOP("EditRepository", "Windows cannot identify all the resources this device uses."),
       QT_TRANSLATE_NOOP("EditRepository", "This device is asking for an unknown resource type."),
       QT_TRANSLATE_NOOP("EditRepository", "Reinstall the drivers for this device."),
       QT_TRANSLATE_NOOP("EditRepository", "Failure using the VxD loader."),
       QT_TRANSLATE_NOOP("EditRepository", "Your registry might be corrupted."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "System failure: Try changing the driver for this device. If that does not work, see your "
                         "hardware documentation. Windows is removing this device."),
       QT_TRANSLATE_NOOP("EditRepository", "This device is disabled."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "System failure: Try changing the driver for this device. If that doesn't work, see your "
                         "hardware documentation."),
       QT_TRANSLATE_NOOP(
           "EditRepository",
           "This device is not present, is not working properly, or does not have all its drivers installed."),
       QT_TRANSLATE_NOOP("EditRepository", "Windows is still setting up this device."),
       QT_TRANSLATE_NOOP("EditRepository", "Windows is still setting up this device."),
       QT_TRANSLATE_NOOP("EditRepository", "This device does not have valid log configuration."),
       QT_TRANSLATE_NOOP("EditRepository", "The drivers for this device are not installed."),
       QT_TRANSLATE_NOOP(
           "EditRepository",
           "This device is disabled because the firmware of the device did not give it the required resources."),
       QT_TRANSLATE_NOOP("EditRepository",
                         "This device is using an Interrupt Request (IRQ) resource that another device is using."),
       QT_TRANSLATE_NOOP(
           "EditRepository",
           "This device is not working properly because Windows cannot load the drivers required for this device.")});
}

std::vector<EditValue> NetworkStatuses() {
  // The 16 texts take codes 0 to 15 by position. The fixed codes pushed after them keep their own
  // numbers.
  std::vector<EditValue> values = Numbered(
      {QT_TRANSLATE_NOOP("EditRepository", "OK"), QT_TRANSLATE_NOOP("EditRepository", "Error inspecting MAC Address"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting Machine Name"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting Motherboard information"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting bios information"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting system information"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting operating system details"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting PNP devices"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting CPU information"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting network adapters"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting video controllers"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting slot configuration"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting disk information"),
       QT_TRANSLATE_NOOP("EditRepository", "Error inspecting devices"),
       QT_TRANSLATE_NOOP("EditRepository", "Audit Error"), QT_TRANSLATE_NOOP("EditRepository", "Unknown Error")});
  // Pushed after the numbered texts, so the codes from 16 to 96 have no entry here. A non-negative
  // status in that gap matches nothing, and NetworkStatusText shows the list's default text for
  // it.
  values.push_back({97, QT_TRANSLATE_NOOP("EditRepository", "Disconnected")});
  values.push_back({98, QT_TRANSLATE_NOOP("EditRepository", "Invalid credentials")});
  values.push_back({99, QT_TRANSLATE_NOOP("EditRepository", "Access Denied")});
  values.push_back({100, QT_TRANSLATE_NOOP("EditRepository", "Access Denied")});
  // Because this WMI code is listed, FindEditValue finds it and NetworkStatusText shows this text
  // through EditText instead of building a WMI error text.
  values.push_back(
      {sysinfo::wmi_code::kRpcServerUnavailable, QT_TRANSLATE_NOOP("EditRepository", "RPC Server Unavailable")});
  return values;
}

}  // namespace

// Built on the first call and kept for the program's life. The language runs a function-local
// static's initialization only once, even when first calls come concurrently, so the references
// that EditRepositoryItem and FindEditValue hand out stay valid.
const std::vector<EditList>& EditRepository() {
  // Each list gives its name, an image list name (empty where no entry carries a third number),
  // its entries, and optionally a trailing default text that EditText shows for an unmatched
  // value. Entries are searched in vector order and the first match wins, and several lists, such
  // as the access levels and help call statuses, do not put their entries in value order. Codes
  // need not be contiguous: in the architecture list a value of 4 matches nothing, so EditText
  // shows the default "x86".
  static const std::vector<EditList> lists = {
      {"cxArchitecture",
       "",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "x86")},
        {1, QT_TRANSLATE_NOOP("EditRepository", "MIPS")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Alpha")},
        {3, QT_TRANSLATE_NOOP("EditRepository", "PowerPC")},
        {5, QT_TRANSLATE_NOOP("EditRepository", "ARM")},
        {6, QT_TRANSLATE_NOOP("EditRepository", "ia64")},
        {9, QT_TRANSLATE_NOOP("EditRepository", "x64")},
        {12, QT_TRANSLATE_NOOP("EditRepository", "ARM64")}},
       QT_TRANSLATE_NOOP("EditRepository", "x86")},
      {"cxProcessorType",
       "",
       {{1, QT_TRANSLATE_NOOP("EditRepository", "Other")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Unknown")},
        {3, QT_TRANSLATE_NOOP("EditRepository", "Central Processor")},
        {4, QT_TRANSLATE_NOOP("EditRepository", "Math Processor")},
        {5, QT_TRANSLATE_NOOP("EditRepository", "DSP Processor")},
        {6, QT_TRANSLATE_NOOP("EditRepository", "Video Processor")}},
       QT_TRANSLATE_NOOP("EditRepository", "Central Processor")},
      {"cxDeviceType", "",
       Named({{"qmPNPDevices", QT_TRANSLATE_NOOP("EditRepository", "Generic PNP Device")},
              {"qmProcessors", QT_TRANSLATE_NOOP("EditRepository", "Processor")},
              {"qmDisks", QT_TRANSLATE_NOOP("EditRepository", "Hard Disk")},
              {"qmNetworkAdapters", QT_TRANSLATE_NOOP("EditRepository", "Network Adapter")},
              {"qmVideoControllers", QT_TRANSLATE_NOOP("EditRepository", "Video Controller")}})},
      {"cxAlertLevel", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Notify"), QT_TRANSLATE_NOOP("EditRepository", "Alert"),
                 QT_TRANSLATE_NOOP("EditRepository", "Ignore")})},
      {"cxComponentAlertLevel",
       "",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "Same as machine")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Ignore")}}},
      {"cxProfileShare",
       "",
       {{2, QT_TRANSLATE_NOOP("EditRepository", "None")}, {1, QT_TRANSLATE_NOOP("EditRepository", "Read Only")}}},
      {"cxAccessLevel",
       "",
       {{2, QT_TRANSLATE_NOOP("EditRepository", "None")},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Read Only")},
        {0, QT_TRANSLATE_NOOP("EditRepository", "Full")}},
       QT_TRANSLATE_NOOP("EditRepository", "None")},
      {"cxPriority",
       "imgPriorities",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "Urgent"), 0},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Very High"), 1},
        {2, QT_TRANSLATE_NOOP("EditRepository", "High"), 2},
        {3, QT_TRANSLATE_NOOP("EditRepository", "Normal"), 3},
        {4, QT_TRANSLATE_NOOP("EditRepository", "Low"), 4},
        {5, QT_TRANSLATE_NOOP("EditRepository", "Very Low"), 5},
        {6, QT_TRANSLATE_NOOP("EditRepository", "Whenever"), 6}}},
      {"cxCallOwner", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "All"), QT_TRANSLATE_NOOP("EditRepository", "My"),
                 QT_TRANSLATE_NOOP("EditRepository", "Unclaimed")}),
       QT_TRANSLATE_NOOP("EditRepository", "All")},
      {"cxCallStatus", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Any"), QT_TRANSLATE_NOOP("EditRepository", "Active")}),
       QT_TRANSLATE_NOOP("EditRepository", "Active")},
      {"cxTaskActivity", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Any"), QT_TRANSLATE_NOOP("EditRepository", "Active"),
                 QT_TRANSLATE_NOOP("EditRepository", "Incomplete")}),
       QT_TRANSLATE_NOOP("EditRepository", "Active")},
      {"cxTaskOwner",
       "imgItems",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "All"), 0},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Personal")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Group")}},
       QT_TRANSLATE_NOOP("EditRepository", "All")},
      {"cxMessagePriority", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Highest"), QT_TRANSLATE_NOOP("EditRepository", "High"),
                 QT_TRANSLATE_NOOP("EditRepository", "Normal"), QT_TRANSLATE_NOOP("EditRepository", "Low"),
                 QT_TRANSLATE_NOOP("EditRepository", "Lowest")}),
       QT_TRANSLATE_NOOP("EditRepository", "Normal")},
      {"cxMessageStatus", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Unread"), QT_TRANSLATE_NOOP("EditRepository", "Read"),
                 QT_TRANSLATE_NOOP("EditRepository", "Sent"), QT_TRANSLATE_NOOP("EditRepository", "Queued"),
                 QT_TRANSLATE_NOOP("EditRepository", "Forwarded"), QT_TRANSLATE_NOOP("EditRepository", "Replied"),
                 QT_TRANSLATE_NOOP("EditRepository", "Resent"), QT_TRANSLATE_NOOP("EditRepository", "Draft")})},
      {"cxItemType", "imgItems", {{QString("qmHelpcalls"), "", 0}, {QString("qmTasks"), "", 5}}},
      {"cxContactType",
       "imgItems",
       {{QString("qmOrganizations"), QT_TRANSLATE_NOOP("EditRepository", "Organization"), 7},
        {QString("qmContacts"), QT_TRANSLATE_NOOP("EditRepository", "Contact"), 6},
        {QString("qmUsers"), QT_TRANSLATE_NOOP("EditRepository", "VEX User"), 8}}},
      {"cxAlertStatus",
       "imgAlerts",
       {{QVariant(), QT_TRANSLATE_NOOP("EditRepository", "Not Audited"), 2},
        {0, QT_TRANSLATE_NOOP("EditRepository", "OK"), 0},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Alert"), 1},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Not Audited"), 2}}},
      {"cxPaymentType", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Flat"), QT_TRANSLATE_NOOP("EditRepository", "Weekly"),
                 QT_TRANSLATE_NOOP("EditRepository", "Monthly"), QT_TRANSLATE_NOOP("EditRepository", "Quarterly"),
                 QT_TRANSLATE_NOOP("EditRepository", "Six Monthly"), QT_TRANSLATE_NOOP("EditRepository", "Annually")})},
      {"cxAssetType", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "License Only"), QT_TRANSLATE_NOOP("EditRepository", "Media Only"),
                 QT_TRANSLATE_NOOP("EditRepository", "License and Media")})},
      {"cxLicenseType", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "User License"),
                 QT_TRANSLATE_NOOP("EditRepository", "Site License"),
                 QT_TRANSLATE_NOOP("EditRepository", "Proprietary License"),
                 QT_TRANSLATE_NOOP("EditRepository", "Freeware")})},
      {"cxDomainRole", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Standalone Workstation"),
                 QT_TRANSLATE_NOOP("EditRepository", "Member Workstation "),
                 QT_TRANSLATE_NOOP("EditRepository", "Standalone Server "),
                 QT_TRANSLATE_NOOP("EditRepository", "Member Server"),
                 QT_TRANSLATE_NOOP("EditRepository", "Backup Domain Controller "),
                 QT_TRANSLATE_NOOP("EditRepository", "Primary Domain Controller ")})},
      {"cxNetworkType", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Domain"), QT_TRANSLATE_NOOP("EditRepository", "Subnet")})},
      {"cxModuleCode", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Server Admin"),
                 QT_TRANSLATE_NOOP("EditRepository", "SOAP Developer"), QT_TRANSLATE_NOOP("EditRepository", "Monitor"),
                 QT_TRANSLATE_NOOP("EditRepository", "Report Loom"), QT_TRANSLATE_NOOP("EditRepository", "Calendar"),
                 QT_TRANSLATE_NOOP("EditRepository", "Help Desk"), QT_TRANSLATE_NOOP("EditRepository", "Inventory"),
                 QT_TRANSLATE_NOOP("EditRepository", "Invalid module code"),
                 QT_TRANSLATE_NOOP("EditRepository", "Invalid module code"),
                 QT_TRANSLATE_NOOP("EditRepository", "Invalid module code"),
                 QT_TRANSLATE_NOOP("EditRepository", "Invalid module code"),
                 QT_TRANSLATE_NOOP("EditRepository", "Invalid module code")})},
      {"cxItemTypeString", "",
       Named({{"qmPNPDevices", QT_TRANSLATE_NOOP("EditRepository", "Generic PNP Device")},
              {"qmPNPDevicesDisks", QT_TRANSLATE_NOOP("EditRepository", "Hard Disk")},
              {"qmPNPDevicesNetworkAdapters", QT_TRANSLATE_NOOP("EditRepository", "Network Adapter")},
              {"qmPNPDevicesProcessors", QT_TRANSLATE_NOOP("EditRepository", "Processor")},
              {"qmPNPDevicesVideoControllers", QT_TRANSLATE_NOOP("EditRepository", "Video Controller")},
              {"qmMachinesSoftwareEx", QT_TRANSLATE_NOOP("EditRepository", "Software")},
              {"qmMachines", QT_TRANSLATE_NOOP("EditRepository", "Machine")}})},
      {"cxHelpcallStatus",
       "imgHelpcallStatus",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "New"), 0},
        {2, QT_TRANSLATE_NOOP("EditRepository", "Assigned"), 1},
        {3, QT_TRANSLATE_NOOP("EditRepository", "Awaiting Helpdesk"), 2},
        {4, QT_TRANSLATE_NOOP("EditRepository", "Awaiting Customer"), 3},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Closed"), 4}}},
      {"cxHelpcallResponseMethod", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Email"), QT_TRANSLATE_NOOP("EditRepository", "Phone")})},
      {"cboAuditHourLimits",
       "",
       {{1, QT_TRANSLATE_NOOP("EditRepository", "at any time")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "during these hours")},
        {3, QT_TRANSLATE_NOOP("EditRepository", "outside these hours")}}},
      {"cxAuditMethod",
       "",
       {{0, QT_TRANSLATE_NOOP("EditRepository", "Manual"), 0},
        {1, QT_TRANSLATE_NOOP("EditRepository", "Network")},
        {2, QT_TRANSLATE_NOOP("EditRepository", "TCP/IP")},
        {3, QT_TRANSLATE_NOOP("EditRepository", "Snapshot")}}},
      // A slot's usage as the audit reads it (5 from newer firmware).
      {"cxSlotUsage", "",
       Numbered({QT_TRANSLATE_NOOP("EditRepository", "Reserved"), QT_TRANSLATE_NOOP("EditRepository", "Other"),
                 QT_TRANSLATE_NOOP("EditRepository", "Unknown"), QT_TRANSLATE_NOOP("EditRepository", "Available"),
                 QT_TRANSLATE_NOOP("EditRepository", "In Use"), QT_TRANSLATE_NOOP("EditRepository", "Unavailable")})},
      {"cxAuditMethodAuditable",
       "",
       {{1, QT_TRANSLATE_NOOP("EditRepository", "Network"), 0},
        {2, QT_TRANSLATE_NOOP("EditRepository", "TCP/IP")},
        {3, QT_TRANSLATE_NOOP("EditRepository", "Snapshot")}}},
      {"cxAlertType", "", AlertTypes()},
      {"cxConfigManagerError", "", ConfigManagerErrors()},
      {"cxNetworkStatus", "", NetworkStatuses()},
      {"cxMediaType", "",
       Named({{"None", QT_TRANSLATE_NOOP("EditRepository", "None")},
              {"Internet Download", QT_TRANSLATE_NOOP("EditRepository", "Internet Download")},
              {"CD ROM", QT_TRANSLATE_NOOP("EditRepository", "CD ROM")},
              {"DVD ROM", QT_TRANSLATE_NOOP("EditRepository", "DVD ROM")},
              {"3.5\" Floppy Disk", QT_TRANSLATE_NOOP("EditRepository", "3.5\" Floppy Disk")},
              {"5.25\" Floppy Disk", QT_TRANSLATE_NOOP("EditRepository", "5.25\" Floppy Disk")}})},
      {"cxDepreciationMethod", "",
       Named({{"Fixed Rate", QT_TRANSLATE_NOOP("EditRepository", "Fixed Rate")},
              {"Diminishing Value", QT_TRANSLATE_NOOP("EditRepository", "Diminishing Value")}})},
  };
  // Returns a reference to the static itself, so every caller sees the same lists, and a list it
  // keeps a reference to stays valid.
  return lists;
}

const EditList& EditRepositoryItem(const QString& name) {
  // Scans every list in order and compares names exactly, case included, so "cxnetworkstatus"
  // would not find "cxNetworkStatus".
  for (const EditList& list : EditRepository())
    if (name == QLatin1String(list.name)) return list;
  // An unknown name throws std::out_of_range carrying that name, so a caller never gets an empty
  // list to fall back on and must use names that appear in EditRepository.
  throw std::out_of_range("no value list " + name.toStdString());
}

const EditValue* FindEditValue(const EditList& list, const QVariant& value) {
  // Entries are tried in vector order and the first match is returned, or nullptr when none
  // matches. A returned pointer points into the static lists and stays valid.
  for (const EditValue& entry : list.values) {
    if (entry.value.isNull() || value.isNull()) {
      // A null on either side matches only a null on the other side. A null value finds the
      // QVariant() entry of the alert statuses, matches nothing in lists without such an entry,
      // and a null entry never matches a set value.
      if (entry.value.isNull() && value.isNull()) return &entry;
    } else if (entry.value.typeId() == QMetaType::QString) {
      // String entries compare texts, so an int 5 given to a Named list is compared as "5" and
      // matches none of its entries.
      if (entry.value.toString() == value.toString()) return &entry;
    } else {
      bool number = false;
      const int given = value.toInt(&number);
      // Number entries need the given value to convert to an int. An int 3 and the string "3" both
      // match entry 3. The string "Active" fails the conversion and is skipped, even though its
      // toInt() result of 0 would otherwise equal entry 0.
      if (number && given == entry.value.toInt()) return &entry;
    }
  }
  return nullptr;
}

QString EditText(const EditList& list, const QVariant& value) {
  const EditValue* entry = FindEditValue(list, value);
  // An unmatched value shows the list's default text. Both paths translate only here, so the lists
  // hold untranslated texts and never depend on which translator was installed when they were
  // built.
  return Tr(entry != nullptr ? entry->text : list.default_text);
}

QString NetworkStatusText(int status) {
  // Looked up by name on every call, so this name must stay equal to the "cxNetworkStatus" list's
  // name in EditRepository, or the call throws std::out_of_range.
  const EditList& list = EditRepositoryItem("cxNetworkStatus");
  // Found codes and every non-negative code go through EditText. For example, status 97 shows
  // "Disconnected", and status 20, which is not listed, shows the list's default text rather than
  // a WMI error. Only negative codes that the list lacks reach the WMI text below.
  if (FindEditValue(list, status) != nullptr || status >= 0) return EditText(list, status);
  // The translated prefix keeps its trailing space because the text that WmiErrorText gives for
  // the status is appended directly after it.
  return Tr(QT_TRANSLATE_NOOP("EditRepository", "WMI Error ")) + QString::fromStdString(sysinfo::WmiErrorText(status));
}

}  // namespace vex::client
