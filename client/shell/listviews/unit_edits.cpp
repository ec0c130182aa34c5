#include "client/shell/listviews/unit_edits.h"

#include <QRegularExpressionValidator>

#include "vex/lib/number_text.h"

namespace vex::client {

namespace {

// Accepts what matches the pattern; on leaving, a partial text is completed first.
class PatternValidator : public QRegularExpressionValidator {
 public:
  PatternValidator(std::function<QString(const QString&)> complete, QObject* parent)
      : QRegularExpressionValidator(parent), complete_(std::move(complete)) {}
  void fixup(QString& input) const override {
    if (complete_) input = complete_(input);
  }

 private:
  std::function<QString(const QString&)> complete_;
};

}  // namespace

ITUnitEdit::ITUnitEdit(QWidget* parent) : QLineEdit(parent) {
  auto* validator = new PatternValidator(nullptr, this);
  setValidator(validator);
  const auto show = [this, validator] {
    validator->setRegularExpression(QRegularExpression(QString::fromStdString(field_.Pattern())));
    setText(QString::fromStdString(field_.Shown()));
  };
  field_.on_changed = show;
  show();
  connect(this, &QLineEdit::editingFinished, this, &ITUnitEdit::Take);
}

void ITUnitEdit::Take() {
  try {
    value_ = field_.Take(text().toStdString());
  } catch (const lib::ConversionError& refused) {
    emit EntryRefused(QString::fromStdString(refused.what()));
    return;
  }
  emit ValueTaken(value_);
}

DurationEdit::DurationEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new PatternValidator(
      [this](const QString& typed) { return QString::fromStdString(duration_.Completed(typed.toStdString())); }, this));
  Rebuild();
  connect(this, &QLineEdit::editingFinished, this, [this] {
    try {
      duration_.Take(text().toStdString());
    } catch (const lib::ConversionError& refused) {
      emit EntryRefused(QString::fromStdString(refused.what()));
      return;
    }
    setText(QString::fromStdString(duration_.Text()));
    emit MinutesTaken();
  });
}

void DurationEdit::SetMinutes(std::int32_t minutes) {
  duration_.SetMinutes(minutes);
  Rebuild();
}

void DurationEdit::Rebuild() {
  static_cast<QRegularExpressionValidator*>(const_cast<QValidator*>(validator()))
      ->setRegularExpression(QRegularExpression(QString::fromStdString(duration_.Pattern())));
  setText(QString::fromStdString(duration_.Text()));
}

}  // namespace vex::client
