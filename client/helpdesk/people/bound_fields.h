// Editors of a record's fields that are not plain texts (the shell's FieldEditors bind those):
// check boxes, value lists of the shared editors, dates, date-times and numbers. Each shows its
// field of the table's first row and writes the user's changes back into the table, so the
// window keeps no copy of the data; putting values in (Show) writes nothing.
#pragma once

#include <QDateTime>
#include <QObject>
#include <string>
#include <vector>

#include "vex/data/client_table.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QWidget;

namespace vex::client {

class DateBox;
class MoneyEdit;
class Prompts;

class BoundFields : public QObject {
  Q_OBJECT
 public:
  // The table outlives the editors.
  BoundFields(data::ClientTable& table, QObject* parent);

  QCheckBox* Check(const char* name, std::string field);
  // The entries of the shared value list of that name ("cxPriority").
  QComboBox* Choice(const char* name, std::string field, const char* value_list);
  // A date; a time of day the field held is kept.
  DateBox* Date(const char* name, std::string field);
  // A date-time that cannot be emptied, written to the minute once the user's text is read (Enter,
  // the focus leaving) or a day chosen.
  DateBox* Moment(const char* name, std::string field);
  QSpinBox* Count(const char* name, std::string field, int minimum, int maximum);
  // An amount of the default currency, shown with the currency's symbol; the prompts tell what
  // the box refuses.
  MoneyEdit* Money(Prompts& prompts, const char* name, std::string field);
  // The symbol the amounts show, where the language writes it.
  void SetCurrencySymbol(const QString& symbol);

  void Show();
  // The value lists' texts, and where the amounts' symbol shows, follow the language.
  void Retranslate();

 signals:
  // The user's change was written to the field.
  void Edited(const std::string& field);

 private:
  struct Bound {
    QWidget* editor;
    std::string field;
    const char* value_list;
  };
  template <class Editor>
  Editor* Bind(Editor* editor, const char* name, std::string field, const char* value_list = nullptr);
  void Write(const std::string& field, data::Value value);
  const data::Value& Read(const std::string& field) const { return table_.Get(0, field); }
  void ShowOne(const Bound& bound);
  // The amounts in the language's forms of money, with the symbol where it writes it.
  void ShowMoneyForms();

  data::ClientTable& table_;
  std::vector<Bound> bound_;
  bool showing_ = false;
  QString currency_symbol_;
};

// A date-time field's value as Qt's; invalid when the field is null.
QDateTime DateTimeOf(const data::Value& value);

}  // namespace vex::client
