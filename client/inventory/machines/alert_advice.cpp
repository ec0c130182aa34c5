/*
 * Chooses what the alert window says and which commands it offers for one alert, from the alert's
 * type code and the kind of item it concerns. Three type codes have their own meaning, and every
 * other code is treated as a changed property. The explanation text comes from the shared library
 * in English and is translated here. A changed property also gets the general update advice
 * appended. The list of English keys repeats the library's texts as literals so the translation
 * tools can collect them.
 */
#include "client/inventory/machines/alert_advice.h"

#include "client/shell/session/prompts.h"
#include "vex/lib/inventory_texts.h"

namespace vex::client {

namespace {

// The three alert types with their own handling. Every other code counts as a change of a recorded
// value.
constexpr int kNewItem = 1;
constexpr int kMissingItem = 2;
constexpr int kConfigurationProblem = 127;
// The one item type that stands for software, which decides between the device command and the
// software command for a new item.
const QString kSoftware = "qmMachinesSoftwareEx";

// Defined by exclusion, so any code other than the three above, including one added later, counts
// as a change.
bool IsChange(int alert_type) {
  return alert_type != kNewItem && alert_type != kMissingItem && alert_type != kConfigurationProblem;
}

// An empty English text stays empty instead of being looked up, so a missing explanation never
// becomes a translated empty key.
QString Translated(const std::string& english) { return english.empty() ? QString() : Text("Alerts", english.c_str()); }

}  // namespace

// The shared library's English texts, written out for the translation tools, which read only
// literal texts.
const std::vector<const char*>& AlertAdviceKeys() {
  // Built once, on the first call. Each entry has to match a text from the shared library exactly,
  // character for character, because Translated looks up translations by that very English text.
  static const std::vector<const char*> kKeys = {
      QT_TRANSLATE_NOOP("Alerts", "The primary bus type for this machine differs from that stored in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The bios has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts", "The bios version has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The operating system installed on this machine differs from that stored in your inventory."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The operating system build number has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts", "The operating system service pack on this machine has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The domain role of this machine has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The registered user of this machine has changed."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The operating system product code has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The operating system suite mask has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The operating system version has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP(
          "Alerts",
          "The domain that this machine belongs to has changed since the last time this machine was audited."),
      QT_TRANSLATE_NOOP("Alerts", "The machine's Domain participation has changed."),
      QT_TRANSLATE_NOOP(
          "Alerts",
          "The amount of physical memory installed in this machine has changed since the last time it was audited."),
      QT_TRANSLATE_NOOP("Alerts", "The interface type of this disk differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The size of this disk differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The amount of video memory for this adapter differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The type of this processor differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The clock speed of this processor differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The processor revision number differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The level 2 cache size for this processor differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The external clock speed of this processor has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The architecture of this processor differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The address width of this processor differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The type of this network adapter differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts",
                        "The MAC address of this network adapter differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "The publisher of this software has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The product code for this software differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP("Alerts", "This user that this software is registered to has changed."),
      QT_TRANSLATE_NOOP("Alerts", "This company that this software is registered to has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The help link for this product has changed."),
      QT_TRANSLATE_NOOP("Alerts", "The product version differs from that recorded in your inventory."),
      QT_TRANSLATE_NOOP(
          "Alerts",
          "A problem was found with the configuration of this device. You should consider reconfiguring this device."),
      QT_TRANSLATE_NOOP("Alerts",
                        "Deskhub has detected a new device on this machine. You should consider either adding this "
                        "device to your inventory or ignoring it, to prevent this alert from showing in the future."),
      QT_TRANSLATE_NOOP("Alerts",
                        "Deskhub is unable to locate this device. It is likely that this device was removed or is not "
                        "functioning properly. You should consider either repairing this device or removing it from "
                        "your inventory, to prevent this alert from showing in the future."),
      QT_TRANSLATE_NOOP(
          "Alerts",
          "Deskhub has detected new software installed on this machine. You should consider either adding the "
          "installation to your inventory or ignoring it, to prevent this alert from showing in the future."),
      QT_TRANSLATE_NOOP("Alerts",
                        "Deskhub is unable to locate this software. It is likely that this software was removed or is "
                        "not functioning properly. You should consider either reinstalling this software or ignoring "
                        "it, to prevent this alert from showing in the future."),
      QT_TRANSLATE_NOOP(
          "Alerts",
          "You should consider updating the machine details to reflect these changes. If you do not wish to be alerted "
          "about changes such as this in the future, you can either ignore alerts of this type or enable smart update, "
          "in which case changes will be made automatically, without notifying you.")};
  return kKeys;
}

QString AlertAdvice(int alert_type, const QString& item_type) {
  // The explanation depends on both the item type and the alert type. It may come back empty, and
  // Translated keeps it empty.
  QString advice = Translated(lib::AlertExplanation(item_type.toStdString(), alert_type));
  // Only changes get the general update advice; new, missing and misconfigured items get the
  // explanation alone.
  if (IsChange(alert_type)) {
    const QString update = Translated(std::string(lib::AlertAdvice()));
    // With no explanation, the advice is the update text alone, so it never starts with a stray
    // space.
    advice = advice.isEmpty() ? update : advice + ' ' + update;
  }
  return advice;
}

// Fixes the commands for each case. A new software item gets add_software and exclude. A new item
// of any other type gets add_device and exclude. A missing item gets only remove_item, and a
// configuration problem gets only exclude. Any other code gets exclude and changed_value.
AlertCommands AlertCommandsFor(int alert_type, const QString& item_type) {
  AlertCommands commands;
  commands.add_device = alert_type == kNewItem && item_type != kSoftware;
  commands.add_software = alert_type == kNewItem && item_type == kSoftware;
  // Every type except a missing item can be excluded, so exclude and remove_item are never both
  // set.
  commands.exclude = alert_type != kMissingItem;
  commands.remove_item = alert_type == kMissingItem;
  // Matches the rule AlertAdvice uses, so the update commands appear exactly when the update
  // advice is added.
  commands.changed_value = IsChange(alert_type);
  return commands;
}

}  // namespace vex::client
