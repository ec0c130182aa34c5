#include "client/shell/listviews/unit_edits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <stdexcept>

#include "client/shell/lists/duration_names.h"
#include "client/shell/listviews/decimal_sign.h"
#include "vex/lib/number_text.h"

namespace vex::client {

namespace {

// Accepts what matches the pattern; on leaving, a partial text is completed first.
class CompletingValidator : public QRegularExpressionValidator {
 public:
  CompletingValidator(std::function<QString(const QString&)> complete, QObject* parent)
      : QRegularExpressionValidator(parent), complete_(std::move(complete)) {}
  void fixup(QString& input) const override { input = complete_(input); }

 private:
  std::function<QString(const QString&)> complete_;
};

// The editors' refusals, one text for both where they say the same.
QString Refusal(const char* text) { return QCoreApplication::translate("UnitEdits", text); }

}  // namespace

ITUnitEdit::ITUnitEdit(Prompts& prompts, QWidget* parent) : QLineEdit(parent), prompts_(prompts) {
  auto* validator =
      new DecimalPatternValidator([this] { return QString::fromStdString(field_.Helper().DecimalSeparator()); }, this);
  setValidator(validator);
  const auto show = [this, validator] {
    validator->setRegularExpression(QRegularExpression(QString::fromStdString(field_.Pattern())));
    setText(QString::fromStdString(field_.Shown()));
  };
  field_.on_changed = show;
  show();
  connect(this, &QLineEdit::editingFinished, this, &ITUnitEdit::Take);
}

void ITUnitEdit::FollowLanguage(std::function<void(lib::ITUnitHelper&)> texts) { language_texts_ = std::move(texts); }

void ITUnitEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && language_texts_) language_texts_(field_.Helper());  // the value stays
  QLineEdit::changeEvent(event);
}

void ITUnitEdit::SetValue(std::optional<std::int64_t> value) {
  value_ = value;
  field_.SetFieldValue(value);
}

void ITUnitEdit::Take() {
  const QString typed = text();
  QString refusal = Refusal(QT_TRANSLATE_NOOP("UnitEdits", "%1 is more than this field can hold.")).arg(typed);
  try {
    const std::optional<std::int64_t> taken = field_.Take(typed.toStdString());
    if (!taken || *taken <= greatest_) {
      value_ = taken;
      emit ValueTaken(value_);
      return;
    }
  } catch (const std::out_of_range&) {
    // beyond the 64-bit raw value: more than any field holds
  } catch (const lib::ConversionError&) {
    refusal = Refusal(QT_TRANSLATE_NOOP("UnitEdits", "%1 is not a number.")).arg(typed);
  }
  // The last value taken shows again before the box opens, whose focus change leaves the editor.
  field_.SetFieldValue(value_);
  Refuse();
  prompts_.ShowError(refusal);
}

DurationEdit::DurationEdit(Prompts& prompts, QWidget* parent) : QLineEdit(parent), prompts_(prompts) {
  duration_.SetUnitNamer(LanguageUnitName);
  setValidator(new CompletingValidator(
      [this](const QString& typed) { return QString::fromStdString(duration_.Completed(typed.toStdString())); }, this));
  Rebuild();
  connect(this, &QLineEdit::editingFinished, this, &DurationEdit::Take);
}

void DurationEdit::Take() {
  QString refusal;
  try {
    duration_.Take(text().toStdString());
  } catch (const std::overflow_error&) {
    refusal = Refusal(QT_TRANSLATE_NOOP("UnitEdits",
                                        "Integer overflow: the period can be at most 2147483647 minutes (about 4085 "
                                        "years)."));
  } catch (const lib::ConversionError&) {
    refusal = Refusal(QT_TRANSLATE_NOOP("UnitEdits", "%1 is not a number.")).arg(text());
  }
  // The count and unit taken, or the last ones taken, before the box opens.
  setText(QString::fromStdString(duration_.Text()));
  if (!refusal.isEmpty()) {
    Refuse();
    return prompts_.ShowError(refusal);
  }
  emit MinutesTaken();
}

void DurationEdit::SetMinutes(std::int32_t minutes) {
  duration_.SetMinutes(minutes);
  Rebuild();
}

void DurationEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Rebuild();  // the count and its unit stay
  QLineEdit::changeEvent(event);
}

void DurationEdit::Rebuild() {
  static_cast<QRegularExpressionValidator*>(const_cast<QValidator*>(validator()))
      ->setRegularExpression(QRegularExpression(QString::fromStdString(duration_.Pattern())));
  setText(QString::fromStdString(duration_.Text()));
}

}  // namespace vex::client
