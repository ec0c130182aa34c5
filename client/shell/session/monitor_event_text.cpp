/*
 * Picks the translated log line for a monitor event by testing its dynamic type. It checks, in
 * order, for error events with a message, server-unavailable events with an address, WMI audit
 * errors whose code is turned into text, other audit errors, and plain audit events read by their
 * id. An event that matches none of these is read by its id alone. The first matching cast
 * decides, so a type tested later is reached only by events that every earlier cast rejected. An
 * id without a text gives an empty string.
 */
#include "client/shell/session/monitor_event_text.h"

#include <QCoreApplication>

#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

using contract::TMonitorEventId;

// Short helper for the contract's std::string fields, which fromStdString reads as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Every text of an audit event puts the machine name in place of %1.
QString AuditText(const contract::TMonitorAuditEvent& event) {
  const QString machine = Q(event.MachineName);
  switch (event.EventId) {
    case TMonitorEventId::mevServerAccessDenied:
      return QCoreApplication::translate("MonitorEvents", "VEX Server Authentication Failure, posting results for %1").arg(machine);
    case TMonitorEventId::mevUnexpectedError:
      return QCoreApplication::translate("MonitorEvents", "An unknown error occured on the server, while posting the results for %1").arg(machine);
    case TMonitorEventId::mevAuditStart:
      return QCoreApplication::translate("MonitorEvents", "Scanning machine: %1").arg(machine);
    case TMonitorEventId::mevAuditIgnoreMachine:
      return QCoreApplication::translate("MonitorEvents", "Ignoring %1 (alert level is Ignore)").arg(machine);
    case TMonitorEventId::mevAuditIgnoreManualMachine:
      return QStringLiteral("Ignoring %1 (audit method is Manual)").arg(machine);  // the same in every language
    case TMonitorEventId::mevAuditIgnoreSnapshotMachine:
      return QCoreApplication::translate("MonitorEvents", "Ignoring %1 (audit method is Snapshot)").arg(machine);
    case TMonitorEventId::mevAuditScanComplete:
      return QCoreApplication::translate("MonitorEvents", "Machine %1 scanned successfully").arg(machine);
    case TMonitorEventId::mevAuditAuditComplete:
      return QCoreApplication::translate("MonitorEvents", "Machine %1 audited successfully").arg(machine);
    // Audit ids without a text of their own, including ids that PlainText knows, give an empty
    // string here, because an audit event never reaches PlainText.
    default:
      return {};
  }
}

// The events that carry nothing but their id.
QString PlainText(TMonitorEventId id) {
  switch (id) {
    case TMonitorEventId::mevServerConnecting: return QCoreApplication::translate("MonitorEvents", "Connecting to VEX Server");
    case TMonitorEventId::mevServerOK: return QCoreApplication::translate("MonitorEvents", "Server status OK");
    case TMonitorEventId::mevServerDatabaseFailed: return QCoreApplication::translate("MonitorEvents", "Server failed to initialize VEX databases");
    case TMonitorEventId::mevServerNoAdmin: return QCoreApplication::translate("MonitorEvents", "No administrative user found for this server");
    case TMonitorEventId::mevServerAuthenticating: return QCoreApplication::translate("MonitorEvents", "Authenticating");
    case TMonitorEventId::mevServerAccessDenied: return QCoreApplication::translate("MonitorEvents", "Access denied. Invalid monitor user for this server.");
    case TMonitorEventId::mevScanStart: return QCoreApplication::translate("MonitorEvents", "Scan started");
    case TMonitorEventId::mevScanComplete: return QCoreApplication::translate("MonitorEvents", "Scan Complete");
    default: return {};
  }
}

}  // namespace

QString MonitorEventText(const contract::TMonitorEvent& event) {
  if (const auto* error = dynamic_cast<const contract::TMonitorEventError*>(&event)) {
    const QString message = Q(error->ErrorMessage);
    // Three ids get their own prefix; any other id of an error event gets the general "Monitor
    // Error" text, so an error event never comes out empty.
    switch (event.EventId) {
      case TMonitorEventId::mevScanError: return QCoreApplication::translate("MonitorEvents", "Error scanning network: %1").arg(message);
      case TMonitorEventId::mevAuditSnapshotError: return QCoreApplication::translate("MonitorEvents", "Error scanning snapshot: %1").arg(message);
      case TMonitorEventId::mevAuditScanMachineError: return QCoreApplication::translate("MonitorEvents", "Error scanning machine: %1").arg(message);
      default: return QCoreApplication::translate("MonitorEvents", "Monitor Error: %1").arg(message);
    }
  }
  if (const auto* unavailable = dynamic_cast<const contract::TMonitorEventServerUavailable*>(&event))
    return QCoreApplication::translate("MonitorEvents", "VEX Monitor was unable to locate an VEX Server at %1").arg(Q(unavailable->ServerAddress));
  if (const auto* wmi = dynamic_cast<const contract::TMonitorAuditWMIError*>(&event)) {
    const QString machine = Q(wmi->MachineName);
    // WmiErrorText turns the code carried by the event into its text.
    const QString why = Q(sysinfo::WmiErrorText(wmi->WMIErrorCode));
    // Only the connect-error id gets the connection text; every other id of this type is worded as
    // an unknown audit error.
    if (event.EventId == TMonitorEventId::mevAuditWMIConnectError)
      return QCoreApplication::translate("MonitorEvents", "Error connecting to %1: %2").arg(machine, why);
    return QCoreApplication::translate("MonitorEvents", "Unknown error occurred while auditing %1: %2").arg(machine, why);
  }
  if (const auto* failed = dynamic_cast<const contract::TMonitorAuditError*>(&event))
    return QCoreApplication::translate("MonitorEvents", "Error while auditing %1: %2").arg(Q(failed->MachineName), Q(failed->ErrorMessage));
  // Plain audit events go to AuditText, which can still give an empty text for an id it does not
  // list.
  if (const auto* audit = dynamic_cast<const contract::TMonitorAuditEvent*>(&event)) return AuditText(*audit);
  // Last step, for events that match none of the casts above.
  return PlainText(event.EventId);
}

}  // namespace vex::client
