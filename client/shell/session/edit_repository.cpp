#include "client/shell/session/edit_repository.h"

#include <QCoreApplication>
#include <stdexcept>

#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

#define T(text) QT_TRANSLATE_NOOP("EditRepository", text)

QString Tr(const char* text) { return QCoreApplication::translate("EditRepository", text); }

// Entries numbered from 0 in order, without pictures.
std::vector<EditValue> Numbered(std::initializer_list<const char*> texts) {
  std::vector<EditValue> values;
  for (const char* text : texts) values.push_back({static_cast<int>(values.size()), text});
  return values;
}

// Entries whose stored value is a text of its own.
std::vector<EditValue> Named(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::vector<EditValue> values;
  for (const auto& [value, text] : entries) values.push_back({QString::fromLatin1(value), text});
  return values;
}

// The audit difference kinds of an alert: 0 to 36, and 127 like 36.
std::vector<EditValue> AlertTypes() {
  std::vector<EditValue> values = Numbered({
      T("OK"), T("New"), T("Missing"), T("Reminder"), T("Primary bus type differs"), T("Bios type differs"),
      T("Bios version changed"), T("Operating System differs"), T("perating System build number changed"),
      T("Operating System service pack"), T("Domain role changed"), T("Registered user changed"),
      T("Operating System product code differs"), T("Operating System suite mask changed"),
      T("Operating System version changed"), T("Domain name changed"), T("Domain participation changed"),
      T("Physical memory changed"), T("Disk interface type differs"), T("Disk size differs"),
      T("Video memory differs"), T("Processor type differs"), T("Processor clock speed differs"),
      T("Processor revision number changed"), T("Level 2 cache size changed"), T("External clock speed changed"),
      T("Processor architecture differs"), T("Processor address width differs"), T("Network adapter type differs"),
      T("MAC address changed"), T("Publisher changed"), T("Product code differs"),
      T("Registered to a different owner"), T("Registered to a different company"), T("Product help link changed"),
      T("New software version detected"), T("A problem was found with the device configuration")});
  values.push_back({127, T("A problem was found with the device configuration")});
  return values;
}

// The device manager's problem codes of a Plug and Play device.
std::vector<EditValue> ConfigManagerErrors() {
  return Numbered({
      T("This device is working properly."), T("This device is not configured correctly."),
      T("Windows cannot load the driver for this device."),
      T("The driver for this device might be corrupted, or your system may be running low on memory or other resources."),
      T("This device is not working properly. One of its drivers or your registry might be corrupted."),
      T("The driver for this device needs a resource that Windows cannot manage."),
      T("The boot configuration for this device conflicts with other devices."), T("Cannot filter."),
      T("The driver loader for the device is missing."),
      T("This device is not working properly because the controlling firmware is reporting the resources for the device incorrectly."),
      T("This device cannot start."), T("This device failed."),
      T("This device cannot find enough free resources that it can use."),
      T("Windows cannot verify this device's resources."),
      T("This device cannot work properly until you restart your computer."),
      T("This device is not working properly because there is probably a re-enumeration problem."),
      T("Windows cannot identify all the resources this device uses."),
      T("This device is asking for an unknown resource type."), T("Reinstall the drivers for this device."),
      T("Failure using the VxD loader."), T("Your registry might be corrupted."),
      T("System failure: Try changing the driver for this device. If that does not work, see your hardware documentation. Windows is removing this device."),
      T("This device is disabled."),
      T("System failure: Try changing the driver for this device. If that doesn't work, see your hardware documentation."),
      T("This device is not present, is not working properly, or does not have all its drivers installed."),
      T("Windows is still setting up this device."), T("Windows is still setting up this device."),
      T("This device does not have valid log configuration."), T("The drivers for this device are not installed."),
      T("This device is disabled because the firmware of the device did not give it the required resources."),
      T("This device is using an Interrupt Request (IRQ) resource that another device is using."),
      T("This device is not working properly because Windows cannot load the drivers required for this device.")});
}

std::vector<EditValue> NetworkStatuses() {
  std::vector<EditValue> values = Numbered({
      T("OK"), T("Error inspecting MAC Address"), T("Error inspecting Machine Name"),
      T("Error inspecting Motherboard information"), T("Error inspecting bios information"),
      T("Error inspecting system information"), T("Error inspecting operating system details"),
      T("Error inspecting PNP devices"), T("Error inspecting CPU information"), T("Error inspecting network adapters"),
      T("Error inspecting video controllers"), T("Error inspecting slot configuration"),
      T("Error inspecting disk information"), T("Error inspecting devices"), T("Audit Error"), T("Unknown Error")});
  values.push_back({97, T("Disconnected")});
  values.push_back({98, T("Invalid credentials")});
  values.push_back({99, T("Access Denied")});
  values.push_back({100, T("Access Denied")});
  values.push_back({sysinfo::wmi_code::kRpcServerUnavailable, T("RPC Server Unavailable")});
  return values;
}

}  // namespace

const std::vector<EditList>& EditRepository() {
  static const std::vector<EditList> lists = {
      {"cxArchitecture", "", {{0, T("x86")}, {1, T("MIPS")}, {2, T("Alpha")}, {3, T("PowerPC")}, {6, T("ia64")}}, T("x86")},
      {"cxProcessorType", "",
       {{1, T("Other")}, {2, T("Unknown")}, {3, T("Central Processor")}, {4, T("Math Processor")},
        {5, T("DSP Processor")}, {6, T("Video Processor")}},
       T("Central Processor")},
      {"cxDeviceType", "",
       Named({{"qmPNPDevices", T("Generic PNP Device")}, {"qmProcessors", T("Processor")}, {"qmDisks", T("Hard Disk")},
              {"qmNetworkAdapters", T("Network Adapter")}, {"qmVideoControllers", T("Video Controller")}})},
      {"cxAlertLevel", "", Numbered({T("Notify"), T("Alert"), T("Ignore")})},
      {"cxComponentAlertLevel", "", {{0, T("Same as machine")}, {2, T("Ignore")}}},
      {"cxProfileShare", "", {{2, T("None")}, {1, T("Read Only")}}},
      {"cxAccessLevel", "", {{2, T("None")}, {1, T("Read Only")}, {0, T("Full")}}, T("None")},
      {"cxPriority", "imgPriorities",
       {{0, T("Urgent"), 0}, {1, T("Very High"), 1}, {2, T("High"), 2}, {3, T("Normal"), 3}, {4, T("Low"), 4},
        {5, T("Very Low"), 5}, {6, T("Whenever"), 6}}},
      {"cxCallOwner", "", Numbered({T("All"), T("My"), T("Unclaimed")}), T("All")},
      {"cxCallStatus", "", Numbered({T("Any"), T("Active")}), T("Active")},
      {"cxTaskActivity", "", Numbered({T("Any"), T("Active"), T("Incomplete")}), T("Active")},
      {"cxTaskOwner", "imgItems", {{0, T("All"), 0}, {1, T("Personal")}, {2, T("Group")}}, T("All")},
      {"cxMessagePriority", "", Numbered({T("Highest"), T("High"), T("Normal"), T("Low"), T("Lowest")}), T("Normal")},
      {"cxMessageStatus", "",
       Numbered({T("Unread"), T("Read"), T("Sent"), T("Queued"), T("Forwarded"), T("Replied"), T("Resent"), T("Draft")})},
      {"cxItemType", "imgItems", {{QString("qmHelpcalls"), "", 0}, {QString("qmTasks"), "", 5}}},
      {"cxContactType", "imgItems",
       {{QString("qmOrganizations"), T("Organization"), 7}, {QString("qmContacts"), T("Contact"), 6},
        {QString("qmUsers"), T("VEX User"), 8}}},
      {"cxAlertStatus", "imgAlerts", {{QVariant(), T("Not Audited"), 2}, {0, T("OK"), 0}, {1, T("Alert"), 1}, {2, T("Not Audited"), 2}}},
      {"cxPaymentType", "", Numbered({T("Flat"), T("Weekly"), T("Monthly"), T("Quarterly"), T("Six Monthly"), T("Annually")})},
      {"cxAssetType", "", Numbered({T("License Only"), T("Media Only"), T("License and Media")})},
      {"cxLicenseType", "", Numbered({T("User License"), T("Site License"), T("Proprietary License"), T("Freeware")})},
      {"cxDomainRole", "",
       Numbered({T("Standalone Workstation"), T("Member Workstation "), T("Standalone Server "), T("Member Server"),
                 T("Backup Domain Controller "), T("Primary Domain Controller ")})},
      {"cxNetworkType", "", Numbered({T("Domain"), T("Subnet")})},
      {"cxModuleCode", "",
       Numbered({T("Server Admin"), T("SOAP Developer"), T("Monitor"), T("Report Loom"), T("Calendar"), T("Help Desk"),
                 T("Inventory"), T("Invalid module code"), T("Invalid module code"), T("Invalid module code"),
                 T("Invalid module code"), T("Invalid module code")})},
      {"cxItemTypeString", "",
       Named({{"qmPNPDevices", T("Generic PNP Device")}, {"qmPNPDevicesDisks", T("Hard Disk")},
              {"qmPNPDevicesNetworkAdapters", T("Network Adapter")}, {"qmPNPDevicesProcessors", T("Processor")},
              {"qmPNPDevicesVideoControllers", T("Video Controller")}, {"qmMachinesSoftwareEx", T("Software")},
              {"qmMachines", T("Machine")}})},
      {"cxHelpcallStatus", "imgHelpcallStatus",
       {{0, T("New"), 0}, {2, T("Assigned"), 1}, {3, T("Awaiting Helpdesk"), 2}, {4, T("Awaiting Customer"), 3},
        {1, T("Closed"), 4}}},
      {"cxHelpcallResponseMethod", "", Numbered({T("Email"), T("Phone")})},
      {"cboAuditHourLimits", "", {{1, T("at any time")}, {2, T("during these hours")}, {3, T("outside these hours")}}},
      {"cxAuditMethod", "", {{0, T("Manual"), 0}, {1, T("Network")}, {2, T("TCP/IP")}, {3, T("Snapshot")}}},
      {"cxAuditMethodAuditable", "", {{1, T("Network"), 0}, {2, T("TCP/IP")}, {3, T("Snapshot")}}},
      {"cxAlertType", "", AlertTypes()},
      {"cxConfigManagerError", "", ConfigManagerErrors()},
      {"cxNetworkStatus", "", NetworkStatuses()},
      {"cxDepreciationMethod", "", Named({{"Fixed Rate", T("Fixed Rate")}, {"Diminishing Value", T("Diminishing Value")}})},
  };
  return lists;
}

#undef T

const EditList& EditRepositoryItem(const QString& name) {
  for (const EditList& list : EditRepository())
    if (name == QLatin1String(list.name)) return list;
  throw std::out_of_range("no value list " + name.toStdString());
}

const EditValue* FindEditValue(const EditList& list, const QVariant& value) {
  for (const EditValue& entry : list.values) {
    if (entry.value.isNull() || value.isNull()) {
      if (entry.value.isNull() && value.isNull()) return &entry;
    } else if (entry.value.typeId() == QMetaType::QString) {
      if (entry.value.toString() == value.toString()) return &entry;
    } else {
      bool number = false;
      const int given = value.toInt(&number);
      if (number && given == entry.value.toInt()) return &entry;
    }
  }
  return nullptr;
}

QString EditText(const EditList& list, const QVariant& value) {
  const EditValue* entry = FindEditValue(list, value);
  return Tr(entry != nullptr ? entry->text : list.default_text);
}

QString NetworkStatusText(int status) {
  const EditList& list = EditRepositoryItem("cxNetworkStatus");
  if (FindEditValue(list, status) != nullptr || status >= 0) return EditText(list, status);
  return Tr(QT_TRANSLATE_NOOP("EditRepository", "WMI Error ")) + QString::fromStdString(sysinfo::WmiErrorText(status));
}

}  // namespace vex::client
