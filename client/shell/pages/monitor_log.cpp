#include "client/shell/pages/monitor_log.h"

#include <QLocale>

namespace vex::client {

QString MonitorLogLine(const QDateTime& at, const QString& text) {
  return QLocale().toString(at, QStringLiteral("MMM dd hh:mm")) + " - " + text;
}

void MonitorEventLog::Add(int monitor, const QDateTime& at, const QString& description) {
  std::deque<Entry>& entries = entries_[monitor];
  entries.push_back({at, description.left(kDescriptionLength)});
  if (entries.size() > kLinesPerMonitor) entries.pop_front();
}

QStringList MonitorEventLog::Lines(int monitor) const {
  QStringList lines;
  const auto found = entries_.find(monitor);
  if (found == entries_.end()) return lines;
  for (const Entry& entry : found->second) lines << MonitorLogLine(entry.at, entry.description);
  return lines;
}

}  // namespace vex::client
