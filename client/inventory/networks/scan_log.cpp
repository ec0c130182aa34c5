#include "client/inventory/networks/scan_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "vex/lib/date_time.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::client {
namespace {

using contract::TMonitorEventId;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString AuditText(const contract::TMonitorAuditEvent& event) {
  const QString machine = Q(event.MachineName);
  switch (event.EventId) {
    case TMonitorEventId::mevServerAccessDenied:
      return QCoreApplication::translate("ScanLog", "VEX Server Authentication Failure, posting results for %1").arg(machine);
    case TMonitorEventId::mevUnexpectedError:
      return QCoreApplication::translate("ScanLog", "An unknown error occured on the server, while posting the results for %1").arg(machine);
    case TMonitorEventId::mevAuditStart:
      return QCoreApplication::translate("ScanLog", "Scanning machine: %1").arg(machine);
    case TMonitorEventId::mevAuditIgnoreMachine:
      return QCoreApplication::translate("ScanLog", "Ignoring %1 (alert level is Ignore)").arg(machine);
    case TMonitorEventId::mevAuditIgnoreManualMachine:
      return QStringLiteral("Ignoring %1 (audit method is Manual)").arg(machine);  // the same in every language
    case TMonitorEventId::mevAuditIgnoreSnapshotMachine:
      return QCoreApplication::translate("ScanLog", "Ignoring %1 (audit method is Snapshot)").arg(machine);
    case TMonitorEventId::mevAuditScanComplete:
      return QCoreApplication::translate("ScanLog", "Machine %1 scanned successfully").arg(machine);
    case TMonitorEventId::mevAuditAuditComplete:
      return QCoreApplication::translate("ScanLog", "Machine %1 audited successfully").arg(machine);
    default:
      return {};
  }
}

QString PlainText(TMonitorEventId id) {
  switch (id) {
    case TMonitorEventId::mevServerConnecting: return QCoreApplication::translate("ScanLog", "Connecting to VEX Server");
    case TMonitorEventId::mevServerOK: return QCoreApplication::translate("ScanLog", "Server status OK");
    case TMonitorEventId::mevServerDatabaseFailed: return QCoreApplication::translate("ScanLog", "Server failed to initialize VEX databases");
    case TMonitorEventId::mevServerNoAdmin: return QCoreApplication::translate("ScanLog", "No administrative user found for this server");
    case TMonitorEventId::mevServerAuthenticating: return QCoreApplication::translate("ScanLog", "Authenticating");
    case TMonitorEventId::mevServerAccessDenied: return QCoreApplication::translate("ScanLog", "Access denied. Invalid monitor user for this server.");
    case TMonitorEventId::mevScanStart: return QCoreApplication::translate("ScanLog", "Scan started");
    case TMonitorEventId::mevScanComplete: return QCoreApplication::translate("ScanLog", "Scan Complete");
    default: return {};
  }
}

}  // namespace

QString ScanEventText(const contract::TMonitorEvent& event) {
  if (const auto* error = dynamic_cast<const contract::TMonitorEventError*>(&event)) {
    const QString message = Q(error->ErrorMessage);
    switch (event.EventId) {
      case TMonitorEventId::mevScanError: return QCoreApplication::translate("ScanLog", "Error scanning network: %1").arg(message);
      case TMonitorEventId::mevAuditSnapshotError: return QCoreApplication::translate("ScanLog", "Error scanning snapshot: %1").arg(message);
      case TMonitorEventId::mevAuditScanMachineError: return QCoreApplication::translate("ScanLog", "Error scanning machine: %1").arg(message);
      default: return QCoreApplication::translate("ScanLog", "Monitor Error: %1").arg(message);
    }
  }
  if (const auto* unavailable = dynamic_cast<const contract::TMonitorEventServerUavailable*>(&event))
    return QCoreApplication::translate("ScanLog", "VEX Monitor was unable to locate an VEX Server at %1").arg(Q(unavailable->ServerAddress));
  if (const auto* wmi = dynamic_cast<const contract::TMonitorAuditWMIError*>(&event)) {
    const QString machine = Q(wmi->MachineName);
    const QString why = Q(sysinfo::WmiErrorText(wmi->WMIErrorCode));
    if (event.EventId == TMonitorEventId::mevAuditWMIConnectError)
      return QCoreApplication::translate("ScanLog", "Error connecting to %1: %2").arg(machine, why);
    return QCoreApplication::translate("ScanLog", "Unknown error occurred while auditing %1: %2").arg(machine, why);
  }
  if (const auto* failed = dynamic_cast<const contract::TMonitorAuditError*>(&event))
    return QCoreApplication::translate("ScanLog", "Error while auditing %1: %2").arg(Q(failed->MachineName), Q(failed->ErrorMessage));
  if (const auto* audit = dynamic_cast<const contract::TMonitorAuditEvent*>(&event)) return AuditText(*audit);
  return PlainText(event.EventId);
}

QString ScanLogLine(const contract::TMonitorEvent& event) {
  const QString text = ScanEventText(event);
  if (text.isEmpty()) return {};
  const lib::DateTimeParts at = lib::DecodeDateTime({event.EventDate});
  const QLocale locale;
  return locale.toString(QDate(at.year, at.month, at.day), QLocale::ShortFormat) + '\t' +
         QTime(at.hour, at.minute, at.second).toString("HH:mm:ss") + " - " + text;
}

}  // namespace vex::client
