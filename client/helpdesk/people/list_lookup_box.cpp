#include "client/helpdesk/people/list_lookup_box.h"

#include <QCompleter>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSortFilterProxyModel>

#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/row_choice.h"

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
  // A box of keys completes typed text in the line, with no list of its own: rows are picked from
  // the box's list, where the choice follows the row and not its text.
  if (!keys_) completer()->setCompletionMode(QCompleter::PopupCompletion);
  choice_ = new RowChoice(*this);
  FollowList();
  connect(&list_, &QAbstractItemModel::modelReset, this, [this] {
    FollowList();
    ShowKeptChoice();
  });
  connect(this, &QComboBox::activated, this, [this] {
    if (keys_) {
      TakeChoice();
    } else {
      text_ = currentText();
      emit TextEdited(text_);
    }
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (keys_) return;
    text_ = text;
    emit TextEdited(text);
  });
  connect(lineEdit(), &QLineEdit::editingFinished, this, &ListLookupBox::TakeChoice);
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
    if (shown < 0) setEditText(key_.IsNull() ? QString() : absent_);
  } else {
    setCurrentIndex(RowOfText(text_));
    setEditText(text_);
  }
  lineEdit()->setCursorPosition(0);
  choice_->Shown();
  showing_ = false;
}

void ListLookupBox::ShowKey(const data::Value& key, const QString& absent) {
  key_ = key;
  absent_ = absent;
  ShowKeptChoice();
}

void ListLookupBox::ShowText(const QString& text) {
  text_ = text;
  ShowKeptChoice();
}

data::Value ListLookupBox::Key() const { return key_; }

// In a box of keys, the row picked or the one row of a typed text is chosen and a blank text
// empties the choice; a text of no row is told, and one that several rows share is asked about.
void ListLookupBox::TakeChoice() {
  if (showing_ || !keys_) return;
  const QString typed = currentText().trimmed();
  const int row = choice_->Row();
  if (row < 0 && !key_.IsNull() && typed == absent_.trimmed()) return;  // the key shown stays
  if (row < 0 && !typed.isEmpty()) {
    // A text of no row goes to the box's owner when it takes new names; else it is refused.
    const bool shared = choice_->Shared();
    if (!shared && isSignalConnected(QMetaMethod::fromSignal(&ListLookupBox::UnknownText))) {
      emit UnknownText(typed);
      return;
    }
    // Shown before the message, which takes the focus and so ends the typing again.
    ShowKeptChoice();
    DialogPrompts(window(), nullptr)
        .ShowMessage(shared ? tr("Several entries are named \"%1\". Please choose one from the list.").arg(typed)
                            : tr("No entry is named \"%1\". Please choose one from the list.").arg(typed));
    return;
  }
  const data::Value key = KeyOfRow(row);
  if (key == key_) return;
  key_ = key;
  // The name the user chose by, shown still should a later list no longer hold the row (another
  // team), never the name of the key shown before.
  absent_ = itemText(row);
  emit KeyChosen(key_);
}

}  // namespace vex::client
