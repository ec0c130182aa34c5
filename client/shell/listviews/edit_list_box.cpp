/*
 * Fills the box with one item per repository entry, each carrying its value as data and an empty
 * text. Retranslate then names the items, now and on each language change, so item index and entry
 * position stay paired.
 */
#include "client/shell/listviews/edit_list_box.h"

#include <QCoreApplication>
#include <QEvent>

namespace vex::client {

EditListBox::EditListBox(const char* list, QWidget* parent)
    : QComboBox(parent), list_(EditRepositoryItem(QString::fromLatin1(list))) {
  for (const EditValue& entry : list_.values) addItem(QString(), entry.value);
  Retranslate();
  setCurrentIndex(-1);
  connect(this, &QComboBox::activated, this, [this](int index) { emit ValueChosen(itemData(index)); });
}

QVariant EditListBox::Value() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void EditListBox::SetValue(const QVariant& value) {
  const EditValue* entry = FindEditValue(list_, value);
  // The item index is the entry's offset in list_.values, because items were added in that order.
  setCurrentIndex(entry == nullptr ? -1 : static_cast<int>(entry - list_.values.data()));
}

void EditListBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QComboBox::changeEvent(event);
}

void EditListBox::Retranslate() {
  for (int i = 0; i < count(); ++i)
    setItemText(i, QCoreApplication::translate("EditRepository", list_.values[static_cast<std::size_t>(i)].text));
}

}  // namespace vex::client
