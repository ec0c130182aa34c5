/*
 * Turns scan events into log lines. The event overload takes MonitorEventText and the event's
 * date; the text overload prints the locale's short date, a tab, a 24-hour HH:mm:ss time, " - "
 * and the text.
 */
#include "client/inventory/networks/scan_log.h"

#include <QDateTime>
#include <QLocale>

#include "client/shell/session/monitor_event_text.h"
#include "vex/lib/date_time.h"

namespace vex::client {

QString ScanLogLine(const contract::TMonitorEvent& event) {
  const QString text = MonitorEventText(event);
  if (text.isEmpty()) return {};
  return ScanLogLine(text, event.EventDate);
}

QString ScanLogLine(const QString& text, double when) {
  const lib::DateTimeParts at = lib::DecodeDateTime({when});
  const QLocale locale;
  return locale.toString(QDate(at.year, at.month, at.day), QLocale::ShortFormat) + '\t' +
         QTime(at.hour, at.minute, at.second).toString("HH:mm:ss") + " - " + text;
}

}  // namespace vex::client
