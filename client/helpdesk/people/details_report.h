// The printed report of a record window of the family: a title, captioned values, headed groups
// and tables, as HTML for QTextDocument; every text is escaped.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vex::client {

class DetailsReport {
 public:
  explicit DetailsReport(const QString& title);

  void Value(const QString& caption, const QString& value);
  void Heading(const QString& heading);
  void Table(const QStringList& headings, const QList<QStringList>& rows);

  QString Html() const;

 private:
  void CloseValues();

  QString html_;
  bool values_open_ = false;
};

// A check box's state as the report prints it.
QString CheckText(bool checked);

}  // namespace vex::client
