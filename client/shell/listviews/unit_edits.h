// The two unit editors: the IT-unit box (an integer field shown with a unit prefix, "1.5 KB") and
// the duration box (minutes shown as a count and a unit named in the language, "3 Weeks"). The
// IT-unit box reads its number as every box of numbers with decimals does (TypedNumberEdit) and
// refuses a value its field cannot hold alike. The duration box accepts only its pattern; a
// period it cannot hold is refused in a sentence, and it shows the last period it took again.
#pragma once

#include <QLineEdit>
#include <functional>
#include <limits>
#include <optional>

#include "client/shell/lists/duration_value.h"
#include "client/shell/lists/it_unit_field.h"
#include "client/shell/lists/refusing_editor.h"
#include "client/shell/listviews/typed_number_edit.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

class ITUnitEdit : public TypedNumberEdit {
  Q_OBJECT

 public:
  // The prompts tell the refusals; they outlive the editor.
  explicit ITUnitEdit(Prompts& prompts, QWidget* parent = nullptr);

  ITUnitField& Field() { return field_; }
  // What `texts` sets on the formatter (unit texts, decimal separator) is set again at each change
  // of language; the rest of its set-up, the exponent included, stays.
  void FollowLanguage(std::function<void(lib::ITUnitHelper&)> texts);
  // The bound field's value; none shows an empty box.
  void SetValue(std::optional<std::int64_t> value);
  std::optional<std::int64_t> Value() const { return value_; }
  // The greatest value the bound field holds; a typed value above it is refused.
  void SetMaximum(std::int64_t greatest) { greatest_ = greatest; }

 signals:
  // A typed text was taken: the field's new value (none for Null).
  void ValueTaken(std::optional<std::int64_t> value);

 protected:
  void changeEvent(QEvent* event) override;
  QString Take(const QString& typed) override;
  void ShowHeld() override { field_.SetFieldValue(value_); }
  // The same number in the same unit.
  bool SameAsShown(const QString& typed, const QString& shown) const override;

 private:
  ITUnitField field_;
  std::function<void(lib::ITUnitHelper&)> language_texts_;
  std::optional<std::int64_t> value_;
  std::int64_t greatest_ = std::numeric_limits<std::int64_t>::max();
};

class DurationEdit : public QLineEdit, public RefusingEditor {
  Q_OBJECT

 public:
  // The prompts tell the refusals; they outlive the editor.
  explicit DurationEdit(Prompts& prompts, QWidget* parent = nullptr);

  DurationValue& Duration() { return duration_; }
  void SetMinutes(std::int32_t minutes);
  std::int64_t Minutes() const { return duration_.GetMinutes(); }

 signals:
  void MinutesTaken();

 protected:
  // The units are named in the new language.
  void changeEvent(QEvent* event) override;

 private:
  void Take();
  // The pattern and the text again, for the count and unit held.
  void Rebuild();

  Prompts& prompts_;
  DurationValue duration_;
};

}  // namespace vex::client
