// The base of the boxes of numbers with decimals (money, rates, sizes): every keystroke stays as
// typed, and the whole text is read (ReadTypedNumber) when the person is done: on Enter, on
// leaving the box, or when a window commits the box before a command. A text the box cannot take
// is refused there, in a sentence saying why; the box keeps the text and the focus for the person
// to correct it, Esc shows the value held again, and nothing is written meanwhile.
#pragma once

#include <QLineEdit>
#include <QString>

#include "client/shell/lists/refusing_editor.h"
#include "client/shell/lists/typed_number.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

// The sentence that refuses the typed text as read, in the current language.
QString RefusalText(const TypedNumber& read, const QString& typed, QChar decimal_sign, NumberLimits limits);

class TypedNumberEdit : public QLineEdit, public RefusingEditor {
  Q_OBJECT

 public:
  // The prompts tell the refusals; they outlive the box.
  explicit TypedNumberEdit(Prompts& prompts, QWidget* parent = nullptr);

 protected:
  // Takes the text typed and shows the value taken; the sentence that refuses it otherwise.
  virtual QString Take(const QString& typed) = 0;
  // Shows the value held.
  virtual void ShowHeld() = 0;
  // Shows the text of the value held. A text typed that reads as this one (SameAsShown) edits
  // nothing.
  void Show(const QString& held);
  // Whether a text typed reads as the text shown, read as the box reads it.
  virtual bool SameAsShown(const QString& typed, const QString& shown) const = 0;

  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Takes or refuses an edited text; false when refused.
  bool Judge();

  Prompts& prompts_;
  QString shown_;
  bool telling_ = false;
  bool holding_refusal_ = false;
};

}  // namespace vex::client
