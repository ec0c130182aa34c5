#include "agent/event_text.h"

#include <string_view>

#include "vex/sysinfo/wmi_error.h"

namespace vex::agent {
namespace {

using contract::TMonitorEventId;

// "%s" of a text is the machine name or the address.
std::string Fill(std::string_view text, const std::string& value) {
  const auto at = text.find("%s");
  return std::string(text.substr(0, at)) + value + std::string(text.substr(at + 2));
}

std::string AuditEventText(const contract::TMonitorAuditEvent& event) {
  switch (event.EventId) {
    case TMonitorEventId::mevServerAccessDenied:
      return Fill("VEX Server Authentication Failure, posting results for %s", event.MachineName);
    case TMonitorEventId::mevUnexpectedError:
      return Fill("An unknown error occured on the server, while posting the results for %s", event.MachineName);
    case TMonitorEventId::mevAuditStart: return Fill("Scanning machine: %s", event.MachineName);
    case TMonitorEventId::mevAuditIgnoreMachine: return Fill("Ignoring %s", event.MachineName);
    case TMonitorEventId::mevAuditIgnoreManualMachine:
      return Fill("Ignoring %s (audit method is Manual)", event.MachineName);
    case TMonitorEventId::mevAuditIgnoreSnapshotMachine:
      return Fill("Ignoring %s (audit method is Snapshot)", event.MachineName);
    case TMonitorEventId::mevAuditScanComplete: return Fill("Machine %s scanned successfully", event.MachineName);
    case TMonitorEventId::mevAuditAuditComplete: return Fill("Machine %s audited successfully", event.MachineName);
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
    case TMonitorEventId::mevServerAccessDenied: return "Access denied - Invalid monitor user for this server";
    case TMonitorEventId::mevScanStart: return "Scan started";
    case TMonitorEventId::mevScanComplete: return "Scan complete";
    default: return {};
  }
}

}  // namespace

std::string EventText(const contract::TMonitorEvent& event) {
  if (const auto* error = dynamic_cast<const contract::TMonitorEventError*>(&event)) {
    switch (event.EventId) {
      case TMonitorEventId::mevScanError: return "Error scanning network: " + error->ErrorMessage;
      case TMonitorEventId::mevAuditSnapshotError: return "Error scanning snapshot: " + error->ErrorMessage;
      case TMonitorEventId::mevAuditScanMachineError: return "Error scanning machine: " + error->ErrorMessage;
      default: return "Monitor Error: " + error->ErrorMessage;
    }
  }
  if (const auto* unavailable = dynamic_cast<const contract::TMonitorEventServerUavailable*>(&event))
    return Fill("VEX Monitor was unable to locate an VEX Server at %s", unavailable->ServerAddress);
  if (const auto* wmi = dynamic_cast<const contract::TMonitorAuditWMIError*>(&event)) {
    const std::string text = event.EventId == TMonitorEventId::mevAuditWMIConnectError
                                 ? "Error connecting to %s: "
                                 : "Unknown error occurred while auditing %s: ";
    return Fill(text, wmi->MachineName) + sysinfo::wmiErrorText(wmi->WMIErrorCode);
  }
  if (const auto* error = dynamic_cast<const contract::TMonitorAuditError*>(&event))
    return Fill("Error while auditing %s: ", error->MachineName) + error->ErrorMessage;
  if (const auto* audit = dynamic_cast<const contract::TMonitorAuditEvent*>(&event)) return AuditEventText(*audit);
  return PlainEventText(event.EventId);
}

}  // namespace vex::agent
