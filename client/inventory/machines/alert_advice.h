// What the alert window says and offers for an alert: the advice sentence chosen by the alert's
// type and item, and which handling commands fit it.
#pragma once

#include <QString>
#include <vector>

namespace vex::client {

// The advice for the alert type on an item of that item type ("qmPNPDevicesDisks",
// "qmMachinesSoftwareEx"), in the client's language; empty when there is none.
QString AlertAdvice(int alert_type, const QString& item_type);

struct AlertCommands {
  bool add_device = false;
  bool add_software = false;
  bool exclude = false;
  bool remove_item = false;
  // The old and new values with Update and Smart Update: a changed property.
  bool changed_value = false;
};

AlertCommands AlertCommandsFor(int alert_type, const QString& item_type);

// The English texts the advice is made of (the translations' keys).
const std::vector<const char*>& AlertAdviceKeys();

}  // namespace vex::client
