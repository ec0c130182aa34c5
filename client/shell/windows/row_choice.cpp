/*
 * Works out, for one editable combo box, whether its text was typed, picked from the opened list,
 * or left as the program set it, and turns that into a row. Shown records the starting point. The
 * line edit's textEdited signal, which user edits raise but programmatic setText does not, sets
 * typed_. The list view's Show event sets listed_ and clears typed_. Named reads these flags to
 * decide the row.
 */
#include "client/shell/windows/row_choice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace vex::client {

RowChoice::RowChoice(QComboBox& box) : QObject(&box), box_(box), list_(box.view()) {
  connect(box.lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  // A row is picked from the open list, whatever was typed before it opened.
  box.view()->installEventFilter(this);
}

bool RowChoice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::Show) {
    typed_ = false;
    listed_ = true;
  }
  return QObject::eventFilter(watched, event);
}

void RowChoice::Shown() {
  typed_ = false;
  listed_ = false;
  shown_text_ = box_.currentText();
  shown_row_ = box_.currentIndex();
}

bool RowChoice::Untouched() const { return !typed_ && !listed_ && box_.currentText() == shown_text_; }

int RowChoice::Row() const { return std::max(Named(), -1); }  // a shared text chooses nothing

bool RowChoice::Shared() const { return Named() == kShared; }

int RowChoice::Named() const {
  if (Untouched()) return shown_row_;
  const QString text = box_.currentText();
  const int current = box_.currentIndex();
  // The box's own index counts only when nothing was typed since the list opened and the box still
  // shows that row's exact text, as after a pick from the list.
  if (!typed_ && current >= 0 && box_.itemText(current) == text) return current;
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return -1;
  int found = -1;
  for (int row = 0; row < box_.count(); ++row) {
    if (box_.itemText(row).trimmed().compare(typed, Qt::CaseInsensitive) != 0) continue;
    // A second match ends the search. For example, rows " Alpha" and "alpha " both match a typed
    // "ALPHA", so the result is kShared.
    if (found >= 0) return kShared;
    found = row;
  }
  return found;
}

}  // namespace vex::client
