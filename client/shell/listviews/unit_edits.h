// The two unit editors: the IT-unit box (an integer field shown with a unit prefix, "1.5 KB") and
// the duration box (minutes shown as a count and a unit, "3 Weeks"). Both accept only their
// pattern and hand the value on when a text is accepted.
#pragma once

#include <QLineEdit>
#include <optional>

#include "client/shell/lists/duration_value.h"
#include "client/shell/lists/it_unit_field.h"

namespace vex::client {

class ITUnitEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ITUnitEdit(QWidget* parent = nullptr);

  ITUnitField& Field() { return field_; }
  // The bound field's value; none shows an empty box.
  void SetValue(std::optional<std::int64_t> value) { field_.SetFieldValue(value); }
  std::optional<std::int64_t> Value() const { return value_; }

 signals:
  // A typed text was taken: the field's new value (none for Null).
  void ValueTaken(std::optional<std::int64_t> value);
  void EntryRefused(const QString& reason);

 private:
  void Take();

  ITUnitField field_;
  std::optional<std::int64_t> value_;
};

class DurationEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit DurationEdit(QWidget* parent = nullptr);

  DurationValue& Duration() { return duration_; }
  void SetMinutes(std::int32_t minutes);
  std::int64_t Minutes() const { return duration_.GetMinutes(); }
  // After the unit texts or bounds changed.
  void Rebuild();

 signals:
  void MinutesTaken();
  void EntryRefused(const QString& reason);

 private:
  DurationValue duration_;
};

}  // namespace vex::client
