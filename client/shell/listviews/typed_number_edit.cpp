#include "client/shell/listviews/typed_number_edit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace vex::client {

QString RefusalText(const TypedNumber& read, const QString& typed, QChar decimal_sign, NumberLimits limits) {
  const auto text = [](const char* source) { return QCoreApplication::translate("NumberBoxes", source); };
  switch (read.refusal) {
    case NumberRefusal::kNone:
      break;
    case NumberRefusal::kSign:
      return text(QT_TRANSLATE_NOOP("NumberBoxes",
                                    "\"%1\" is refused: this field takes no sign, it holds no negative number."))
          .arg(typed);
    case NumberRefusal::kDecimalSigns:
      return text(QT_TRANSLATE_NOOP("NumberBoxes", "\"%1\" is refused: it has more than one decimal sign.")).arg(typed);
    case NumberRefusal::kGrouping:
      return text(QT_TRANSLATE_NOOP("NumberBoxes",
                                    "\"%1\" is refused: digits are grouped by thousands only before the decimal sign "
                                    "\"%2\"."))
          .arg(typed, QString(decimal_sign));
    case NumberRefusal::kTwoReadings: {
      const QStringList readings = TwoReadings(read, typed, decimal_sign);
      return text(QT_TRANSLATE_NOOP("NumberBoxes",
                                    "\"%1\" is refused: its \".\" may group thousands or stand for the decimal sign. "
                                    "Write \"%2\" or \"%3\"."))
          .arg(typed, readings[0], readings[1]);
    }
    case NumberRefusal::kNotANumber:
      return text(QT_TRANSLATE_NOOP("NumberBoxes", "\"%1\" is not a number.")).arg(typed);
    case NumberRefusal::kDecimals:
      return text(QT_TRANSLATE_NOOP("NumberBoxes", "\"%1\" is refused: this field takes at most %2 decimals."))
          .arg(typed, QString::number(limits.decimals));
    case NumberRefusal::kDigits:
      return text(
                 QT_TRANSLATE_NOOP("NumberBoxes", "\"%1\" is refused: this field takes at most %2 significant digits."))
          .arg(typed, QString::number(limits.digits));
    case NumberRefusal::kBeyond:
      return text(QT_TRANSLATE_NOOP("NumberBoxes",
                                    "\"%1\" is refused: this field cannot hold a number so large or so near zero."))
          .arg(typed);
  }
  return {};
}

TypedNumberEdit::TypedNumberEdit(Prompts& prompts, QWidget* parent) : QLineEdit(parent), prompts_(prompts) {}

void TypedNumberEdit::Show(const QString& held) {
  shown_ = held;
  setText(held);
}

bool TypedNumberEdit::Judge() {
  if (telling_ || !isModified()) return true;
  const QString typed = text();
  if (SameAsShown(typed, shown_)) {
    // Typed back as it showed: nothing was edited, whatever the shown digits hide of the value.
    holding_refusal_ = false;
    ForgetRefusal();
    ShowHeld();  // in its own form again, which also ends the edit
    return true;
  }
  const QString refusal = Take(typed);
  if (refusal.isEmpty()) {
    holding_refusal_ = false;
    ForgetRefusal();
    return true;
  }
  // What was typed stays, still to be judged, whatever a refusing Take showed meanwhile.
  if (text() != typed) setText(typed);
  setModified(true);
  holding_refusal_ = true;
  Refuse();
  telling_ = true;  // the box that opens takes the focus from this one
  prompts_.ShowError(refusal);
  telling_ = false;
  setFocus(Qt::OtherFocusReason);
  selectAll();
  return false;
}

void TypedNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The box's own context menu leaves the typing going on, and so does another window made
  // active (or this one put away): a command that takes what the box holds commits it first.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Judge();
}

void TypedNumberEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Judge()) {
    event->accept();  // the refused text stays; no default button of the window takes the key
    return;
  }
  if (key == Qt::Key_Escape && holding_refusal_) {
    holding_refusal_ = false;
    ForgetRefusal();
    ShowHeld();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace vex::client
