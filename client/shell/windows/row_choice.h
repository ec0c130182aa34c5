// What the user chose in an editable box of a list's rows: the row he picked from the box's list,
// or the one row whose text he typed (without regard to case). A text that several rows share
// never decides, and an emptied box chooses nothing.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;

namespace vex::client {

class RowChoice : public QObject {
 public:
  // Follows the box (its list view set already) for the box's life.
  explicit RowChoice(QComboBox& box);

  // The chosen row of the box's model; -1 for none.
  int Row() const;
  // The typed text is one that several rows share: the user has to pick one of them from the list.
  bool Shared() const;
  // The program put a row or a text into the box: nothing is typed since.
  void Shown();
  // The box shows what the program put there, neither typed in nor picked from its list: left so,
  // it changes nothing (a key shown by a name the list does not hold, or blank, stays), even when
  // the box itself matched that name to a row on leaving.
  bool Untouched() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row the box's text names: -1 for none, kShared when several rows have that text.
  int Named() const;
  static constexpr int kShared = -2;

  QComboBox& box_;
  // Only compared: the list may be going with the box.
  const QObject* list_;
  // The text was typed since a row was shown or the list opened; the box's own look-up of a typed
  // text (the first row of that text) is then not the user's choice.
  bool typed_ = false;
  bool listed_ = false;  // the list was opened since the program put something there
  // What the box showed when the program last put something there.
  QString shown_text_;
  int shown_row_ = -1;
};

}  // namespace vex::client
