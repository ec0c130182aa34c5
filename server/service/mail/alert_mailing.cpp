/*
 * Builds and sends the mails for pending alerts and appointment reminders. SendPendingAlerts adds
 * the due reminders and opens AlertsToSend. For each row it claims the alert with a locked select
 * in its own transaction, mails it through AlertMail, and marks it sent before committing.
 * AlertMail chooses the sender, recipients, subject and body by alert type, and AlertText names
 * the machine for device and software items. ReminderTime formats the weekday and 12-hour time
 * that begin a reminder's subject.
 */
#include "server/service/mail/alert_mailing.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "server/schema/procedures.h"
#include "vex/data/transaction.h"
#include "vex/lib/inventory_texts.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {
namespace {

// The AlertType handled as a personal reminder; every other type goes to the alerts address from
// settings.
constexpr int kReminder = 3;
constexpr int kHighPriority = 1;

// A null column reads as an empty string, so callers only test for emptiness.
std::string Field(const data::Dataset& alerts, const data::Row& row, std::string_view name) {
  const data::Value& value = row[data::FieldIndex(alerts.fields, name, alerts.name)];
  return value.IsNull() ? std::string() : value.AsString();
}

std::string AlertText(const std::string& item_type, const std::string& description, const std::string& machine) {
  static constexpr std::array kDevices = {"qmPNPDevices", "qmPNPDevicesDisks", "qmPNPDevicesNetworkAdapters",
                                          "qmPNPDevicesProcessors", "qmPNPDevicesVideoControllers"};
  // Device item types read "<description> installed in <machine>"; the software type reads
  // "installed on".
  for (const char* device : kDevices)
    if (lib::SameText(item_type, device)) return description + " installed in " + machine;
  if (lib::SameText(item_type, "qmMachinesSoftwareEx")) return description + " installed on " + machine;
  return description;
}

mail::MailMessage AlertMail(ServiceContext& context, const OutgoingMail& smtp, const data::Dataset& alerts,
                            const data::Row& row) {
  const SettingsFile settings = context.Settings();
  const std::string item_type = Field(alerts, row, "ItemType");
  const int alert_type = row[data::FieldIndex(alerts.fields, "AlertType", alerts.name)].AsInt32();
  const data::Value& time = row[data::FieldIndex(alerts.fields, "AlertTimeInfo", alerts.name)];
  const std::string text = AlertText(item_type, std::string(lib::Trim(Field(alerts, row, "ItemDescription"))),
                                     std::string(lib::Trim(Field(alerts, row, "MachineName"))));
  mail::MailMessage message;
  message.priority = kHighPriority;
  message.mailer = kServerMailer;
  // A reminder goes from the server sender to the row's own Email. Only qmAppointments items get a
  // subject and body here; other reminder types leave both empty.
  if (alert_type == kReminder) {
    message.from = smtp.ServerSender();
    message.recipients = Field(alerts, row, "Email");
    if (lib::SameText(item_type, "qmAppointments")) {
      // With no time, the subject carries no time prefix.
      message.subject = (time.IsNull() ? std::string() : ReminderTime(time.AsDateTime())) + "appointment reminder";
      message.body = text;
    }
  } else {
    message.from = {setting::ReadSetting(settings, setting::kAlertsFromName),
                    setting::ReadSetting(settings, setting::kAlertsReturnTo)};
    message.recipients = setting::ReadSetting(settings, setting::kAlertsAddress);
    message.subject = text;
    message.body = lib::AlertTypeDescription(item_type, alert_type);
  }
  return message;
}

}  // namespace

std::string ReminderTime(lib::DateTime time) {
  static constexpr std::array kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const lib::DateTimeParts parts = lib::DecodeDateTime(time);
  // Day 0, 1899-12-30, was a Saturday.
  const auto day = static_cast<long>(std::floor(time.value));
  // Because day 0 is a Saturday, +6 maps it to index 6, "Sat". The second modulo keeps days before
  // 1899 in 0..6. For example, day -1 gives (5 % 7 + 7) % 7 = 5, "Fri", and day 1 gives 0, "Sun".
  const long weekday = ((day + 6) % 7 + 7) % 7;
  // Hour 0 shows as 12 AM, 12 as 12 PM, and 13 as 1 PM.
  const int hour = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%s %02d:%02d %s ", kDays[static_cast<std::size_t>(weekday)], hour, parts.minute,
                parts.hour < 12 ? "AM" : "PM");
  return text;
}

void SendPendingAlerts(ServiceContext& context, OutgoingMail& smtp) {
  data::Connection& db = context.Db();
  // Reminders are added before the dataset is opened, so this run mails them.
  schema::qm_AddAppointmentAlerts(db);
  const data::Dataset alerts = context.Environment().Schema().OpenDataset(db, "AlertsToSend");
  const std::size_t id_field = data::FieldIndex(alerts.fields, "Id", alerts.name);
  for (const data::Row& row : alerts.rows) {
    const std::int32_t id = row[id_field].AsInt32();
    // Each alert has its own transaction, and the row lock taken by the claim lasts until it
    // commits or ends.
    data::Transaction claim(db);
    // A row already sent, or held by another run, is skipped rather than waited on.
    if (db.Execute("SELECT 1 FROM qmAlerts WHERE Id = $1 AND Sent = 0 FOR UPDATE SKIP LOCKED", {id}).RowCount() == 0)
      continue;
    // An alert without an address is marked sent without any mail.
    if (!Field(alerts, row, "Email").empty()) {
      const mail::MailMessage message = AlertMail(context, smtp, alerts, row);
      try {
        // A failed send leaves the claim uncommitted and ends the run, so the obsolete-alert
        // deletion below is skipped too.
        if (!smtp.Send(message)) return;
      } catch (const mail::SmtpSendError& e) {
        // A refused recipient fails this alert alone; it is tried again at the next run.
        context.Environment().Settings().LogEvent("Error sending alert " + std::to_string(id) + " to " +
                                                  message.recipients + ": " + e.what());
        // Leaving without a commit keeps Sent at 0 for this alert.
        continue;
      }
    }
    db.Execute("UPDATE qmAlerts SET Sent = 1 WHERE Id = $1", {id});
    claim.Commit();
  }
  context.Environment().Schema().RunCommand(db, "DeleteObsoleteAlerts", {});
}

}  // namespace vex::service
