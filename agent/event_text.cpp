/*
 * Turns a monitor event into one printable line by testing its dynamic type. Error events come
 * first, then unavailable-server events, WMI errors, audit errors and plain audit events, and
 * finally the texts chosen by id alone. Machine or server names are inserted with
 * FormatWithMachineName. Ids without a text give an empty string.
 */
#include "agent/event_text.h"

#include <string_view>

#include "agent/snapshot_mail.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::agent {
namespace {

using contract::TMonitorEventId;

// The text of an audit event, "%s" standing for the machine name; empty for events without one.
std::string_view AuditEventFormat(TMonitorEventId id) {
  // An empty format passes through FormatWithMachineName unchanged, so such audit events give an
  // empty line.
  switch (id) {
    case TMonitorEventId::mevServerAccessDenied: return "VEX Server Authentication Failure, posting results for %s";
    case TMonitorEventId::mevUnexpectedError:
      return "An unknown error occured on the server, while posting the results for %s";
    case TMonitorEventId::mevAuditStart: return "Scanning machine: %s";
    case TMonitorEventId::mevAuditIgnoreMachine: return "Ignoring %s";
    case TMonitorEventId::mevAuditIgnoreManualMachine: return "Ignoring %s (audit method is Manual)";
    case TMonitorEventId::mevAuditIgnoreSnapshotMachine: return "Ignoring %s (audit method is Snapshot)";
    case TMonitorEventId::mevAuditScanComplete: return "Machine %s scanned successfully";
    case TMonitorEventId::mevAuditAuditComplete: return "Machine %s audited successfully";
    default: return {};
  }
}

std::string PlainEventText(TMonitorEventId id) {
  switch (id) {
    case TMonitorEventId::mevServerConnecting: return "Connecting to VEX Server";
    case TMonitorEventId::mevServerOK: return "Server status OK";
    case TMonitorEventId::mevServerDatabaseFailed: return "Server failed to initialize VEX databases";
    case TMonitorEventId::mevServerNoAdmin: return "No administrative user found for this server";
    case TMonitorEventId::mevServerAuthenticating: return "Authenticating";
    // mevServerAccessDenied also has an audit text above; which one is used depends on whether the
    // event is a TMonitorAuditEvent.
    case TMonitorEventId::mevServerAccessDenied: return "Access denied - Invalid monitor user for this server";
    case TMonitorEventId::mevScanStart: return "Scan started";
    case TMonitorEventId::mevScanComplete: return "Scan complete";
    default: return {};
  }
}

}  // namespace

std::string EventText(const contract::TMonitorEvent& event) {
  // The error type is checked before all others, so its EventId only picks the prefix, and any
  // other id falls to "Monitor Error".
  if (const auto* error = dynamic_cast<const contract::TMonitorEventError*>(&event)) {
    switch (event.EventId) {
      case TMonitorEventId::mevScanError: return "Error scanning network: " + error->ErrorMessage;
      case TMonitorEventId::mevAuditSnapshotError: return "Error scanning snapshot: " + error->ErrorMessage;
      case TMonitorEventId::mevAuditScanMachineError: return "Error scanning machine: " + error->ErrorMessage;
      default: return "Monitor Error: " + error->ErrorMessage;
    }
  }
  if (const auto* unavailable = dynamic_cast<const contract::TMonitorEventServerUavailable*>(&event))
    return FormatWithMachineName("VEX Monitor was unable to locate an VEX Server at %s", unavailable->ServerAddress);
  // The connect id gets its own prefix and every other id of this type the generic one; the code
  // is turned into text by sysinfo::WmiErrorText.
  if (const auto* wmi = dynamic_cast<const contract::TMonitorAuditWMIError*>(&event)) {
    const std::string_view text = event.EventId == TMonitorEventId::mevAuditWMIConnectError
                                 ? "Error connecting to %s: "
                                 : "Unknown error occurred while auditing %s: ";
    return FormatWithMachineName(text, wmi->MachineName) + sysinfo::WmiErrorText(wmi->WMIErrorCode);
  }
  if (const auto* error = dynamic_cast<const contract::TMonitorAuditError*>(&event))
    return FormatWithMachineName("Error while auditing %s: ", error->MachineName) + error->ErrorMessage;
  // Audit events without a format return an empty line here rather than falling through to
  // PlainEventText.
  if (const auto* audit = dynamic_cast<const contract::TMonitorAuditEvent*>(&event))
    return FormatWithMachineName(AuditEventFormat(audit->EventId), audit->MachineName);
  // Reached only when no dynamic_cast matched.
  return PlainEventText(event.EventId);
}

}  // namespace vex::agent
