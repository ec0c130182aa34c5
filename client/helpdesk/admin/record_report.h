// The printed report of a record window: a title, then groups of captioned values or a table of
// rows, as HTML for QTextDocument; every text is escaped.
#pragma once

#include <QString>
#include <QStringList>

namespace vex::client {

class RecordReport {
 public:
  explicit RecordReport(const QString& title);

  void Group(const QString& heading);
  void Value(const QString& caption, const QString& value);
  void Table(const QStringList& headings, const QList<QStringList>& rows);

  QString Html() const { return html_ + "</table>"; }

 private:
  QString html_;
};

}  // namespace vex::client
