#include "client/helpdesk/people/list_lookup_box.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSortFilterProxyModel>

namespace vex::client {

ListLookupBox::ListLookupBox(ListTableModel& list, std::string key_field, std::string text_field, bool accepts_text,
                             QWidget* parent)
    : QComboBox(parent),
      list_(list),
      sorted_(new QSortFilterProxyModel(this)),
      key_field_(std::move(key_field)),
      text_field_(std::move(text_field)),
      keys_(!accepts_text) {
  sorted_->setSourceModel(&list_);
  sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);
  setModel(sorted_);
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  completer()->setCaseSensitivity(Qt::CaseInsensitive);
  completer()->setCompletionMode(QCompleter::PopupCompletion);
  FollowList();
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    FollowList();
    ShowKeptChoice();
  });
  connect(this, &QComboBox::activated, this, [this](int row) {
    key_ = KeyOfRow(row);
    text_ = currentText();
    if (keys_) emit KeyChosen(key_);
    else emit TextEdited(text_);
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (keys_) return;
    text_ = text;
    emit TextEdited(text);
  });
  connect(lineEdit(), &QLineEdit::editingFinished, this, &ListLookupBox::TypingEnded);
}

void ListLookupBox::FollowList() {
  const int column = list_.FieldColumn(text_field_);
  if (column < 0) return;
  sorted_->sort(column);
  setModelColumn(column);
}

data::Value ListLookupBox::KeyOfRow(int row) const {
  if (row < 0 || row >= sorted_->rowCount()) return {};
  return list_.Value(sorted_->mapToSource(sorted_->index(row, 0)).row(), key_field_);
}

int ListLookupBox::RowOfText(const QString& text) const {
  for (int row = 0; row < count(); ++row) {
    if (itemText(row).compare(text, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

void ListLookupBox::ShowKeptChoice() {
  showing_ = true;
  if (keys_) {
    int shown = -1;
    for (int row = 0; row < count() && !key_.IsNull(); ++row) {
      if (KeyOfRow(row) == key_) shown = row;
    }
    setCurrentIndex(shown);
    if (shown < 0) setEditText({});
  } else {
    setCurrentIndex(RowOfText(text_));
    setEditText(text_);
  }
  lineEdit()->setCursorPosition(0);
  showing_ = false;
}

void ListLookupBox::ShowKey(const data::Value& key) {
  key_ = key;
  ShowKeptChoice();
}

void ListLookupBox::ShowText(const QString& text) {
  text_ = text;
  ShowKeptChoice();
}

data::Value ListLookupBox::Key() const { return key_; }

// A typed text takes the row it names; in a box of keys a text of no row is told, and a blank
// one empties the choice.
void ListLookupBox::TypingEnded() {
  if (showing_ || !keys_) return;
  const QString typed = currentText().trimmed();
  const int row = RowOfText(typed);
  const data::Value key = row < 0 ? data::Value() : KeyOfRow(row);
  if (row < 0 && !typed.isEmpty()) {
    emit UnknownText(typed);
    return;
  }
  if (key == key_) return;
  key_ = key;
  emit KeyChosen(key_);
}

}  // namespace vex::client
