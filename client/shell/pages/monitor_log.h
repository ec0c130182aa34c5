// The monitor events the window received in this run, kept in memory by monitor and never saved:
// each monitor keeps its latest kLinesPerMonitor events, so a monitor that reports all day does
// not grow the window without end.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>

namespace vex::client {

// "Mar 02 09:05 - text": the line of the log memo, the day and month in the order and words of
// the language (« 02 mars 09:05 »).
QString MonitorLogLine(const QDateTime& at, const QString& text);

class MonitorEventLog {
 public:
  static constexpr std::size_t kLinesPerMonitor = 1000;
  static constexpr int kDescriptionLength = 255;

  // The description is cut to kDescriptionLength characters.
  void Add(int monitor, const QDateTime& at, const QString& description);
  // The monitor's lines, oldest first.
  QStringList Lines(int monitor) const;

 private:
  struct Entry {
    QDateTime at;
    QString description;
  };
  std::map<int, std::deque<Entry>> entries_;
};

}  // namespace vex::client
