// A box that looks a row up in a list by its text (an organisation by name, a technician, a
// project, a team member): the list's rows sorted by that text without regard to case, typed
// text completed, and the chosen row's key read back. The row is the one picked from the list, or
// the one row of a typed text; a typed text that several rows share chooses none and the user is
// asked to pick one. The box follows the list through its reloads, keeping the row it shows.
#pragma once

#include <QComboBox>
#include <string>

#include "client/shell/lists/list_table_model.h"

class QSortFilterProxyModel;

namespace vex::client {

class RowChoice;

class ListLookupBox : public QComboBox {
  Q_OBJECT
 public:
  // The list outlives the box. `accepts_text`: the user may type a text that names no row.
  ListLookupBox(ListTableModel& list, std::string key_field, std::string text_field, bool accepts_text,
                QWidget* parent = nullptr);

  // Shows the row of the key; a key of no row shows `absent` (a user the list does not offer, by
  // his name), a null key nothing.
  void ShowKey(const data::Value& key, const QString& absent = {});
  // Shows the text (the boxes that accept any text).
  void ShowText(const QString& text);
  // The key of the row shown; null when none is (or the typed text names none).
  data::Value Key() const;

 signals:
  // The user chose a row, or emptied the box (a null key).
  void KeyChosen(const data::Value& key);
  // The user left the box with a text that names no row. Without a receiver the text is refused,
  // saying so, and the box shows its choice again.
  void UnknownText(const QString& text);
  // The user changed the text (the boxes that accept any text).
  void TextEdited(const QString& text);

 private:
  void FollowList();
  void ShowKeptChoice();
  void TakeChoice();
  // The row of the list whose text is the given one, without regard to case; -1 for none.
  int RowOfText(const QString& text) const;
  data::Value KeyOfRow(int row) const;

  ListTableModel& list_;
  QSortFilterProxyModel* sorted_;
  RowChoice* choice_ = nullptr;
  std::string key_field_;
  std::string text_field_;
  data::Value key_;
  QString absent_;  // shown for a key of no row
  QString text_;
  bool keys_ = true;
  bool showing_ = false;
};

}  // namespace vex::client
