#include "client/shell/listviews/unit_edits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <stdexcept>

#include "client/shell/lists/duration_names.h"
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

// A size as typed: its number, and the unit of the formatter's that ends it, as the box writes the
// unit whatever its case was typed in; no unit where none is typed.
struct TypedSize {
  QString number;
  QString unit;
};

TypedSize SplitSize(const QString& typed, const lib::ITUnitHelper& units) {
  QString number = typed.trimmed();
  QString unit;
  for (lib::Power power : {lib::Power::Zero, lib::Power::Kilo, lib::Power::Mega, lib::Power::Giga, lib::Power::Tera,
                           lib::Power::Peta, lib::Power::Exa}) {
    const QString text = QString::fromStdString(units.UnitText(power));
    if (text.size() > unit.size() && number.endsWith(text, Qt::CaseInsensitive)) unit = text;
  }
  number.chop(unit.size());
  return {number, unit};
}

QChar DecimalSign(const lib::ITUnitHelper& units) {
  const QString separator = QString::fromStdString(units.DecimalSeparator());
  return separator.isEmpty() ? QChar(u'.') : separator.front();
}

}  // namespace

ITUnitEdit::ITUnitEdit(Prompts& prompts, QWidget* parent) : TypedNumberEdit(prompts, parent) {
  field_.on_changed = [this] { Show(QString::fromStdString(field_.Shown())); };
  field_.on_changed();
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

// The number is read as in every box of numbers; a unit of the formatter's may follow it, as the
// box shows it or in another case.
QString ITUnitEdit::Take(const QString& typed) {
  const auto [number, unit] = SplitSize(typed, field_.Helper());
  const QChar sign = DecimalSign(field_.Helper());
  constexpr NumberLimits kUnitLimits{2, -1};
  const TypedNumber read = ReadTypedNumber(number, sign, kUnitLimits);
  if (read.refusal != NumberRefusal::kNone) return RefusalText(read, typed.trimmed(), sign, kUnitLimits);
  if (read.plain.isEmpty() && !unit.isEmpty())  // a unit alone
    return RefusalText({NumberRefusal::kNotANumber, {}}, typed.trimmed(), sign, kUnitLimits);
  try {
    const std::optional<std::int64_t> taken = field_.Take((read.plain + u' ' + unit).toStdString());
    if (!taken || *taken <= greatest_) {
      value_ = taken;
      emit ValueTaken(value_);
      return {};
    }
    field_.SetFieldValue(value_);  // the field keeps the last value taken
  } catch (const std::out_of_range&) {
    // beyond the 64-bit raw value: more than any field holds
  }
  return Refusal(QT_TRANSLATE_NOOP("UnitEdits", "%1 is more than this field can hold.")).arg(typed.trimmed());
}

// A number typed without a unit is in the unit shown, as the formatter reads it.
bool ITUnitEdit::SameAsShown(const QString& typed, const QString& shown) const {
  const TypedSize again = SplitSize(typed, field_.Helper());
  const TypedSize held = SplitSize(shown, field_.Helper());
  return (again.unit.isEmpty() || again.unit == held.unit) &&
         SameNumber(again.number, held.number, DecimalSign(field_.Helper()));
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
