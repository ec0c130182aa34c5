/*
 * Keeps each monitor's latest events in memory and turns them into dated lines for the log memo,
 * with the date format translated in the "NetworksPage" context.
 */
#include "client/shell/pages/monitor_log.h"

#include <QLocale>

#include "client/shell/pages/page_texts.h"

namespace vex::client {

QString MonitorLogLine(const QDateTime& at, const QString& text) {
  // The language orders the day and the month.
  return QLocale().toString(at, NetworksPageText(QT_TRANSLATE_NOOP("NetworksPage", "MMM dd hh:mm"))) + " - " + text;
}

void MonitorEventLog::Add(int monitor, const QDateTime& at, const QString& description) {
  std::deque<Entry>& entries = entries_[monitor];
  entries.push_back({at, description.left(kDescriptionLength)});
  // The deque never exceeds kLinesPerMonitor: the 1001st event drops the oldest.
  if (entries.size() > kLinesPerMonitor) entries.pop_front();
}

QStringList MonitorEventLog::Lines(int monitor) const {
  QStringList lines;
  const auto found = entries_.find(monitor);
  // An unknown monitor gives an empty list and, since find is used, adds no entry to the map.
  if (found == entries_.end()) return lines;
  for (const Entry& entry : found->second) lines << MonitorLogLine(entry.at, entry.description);
  return lines;
}

}  // namespace vex::client
