// A drop-down over one of the shared value lists: each entry shows its text in the client's
// language and stands for its stored value, so a list whose values are not in the order shown
// (a help call's status) is read and written by value, never by position.
#pragma once

#include <QComboBox>
#include <QVariant>

#include "client/shell/session/edit_repository.h"

namespace vex::client {

class EditListBox : public QComboBox {
  Q_OBJECT

 public:
  // `list` names an entry of the repository ("cxHelpcallStatus").
  explicit EditListBox(const char* list, QWidget* parent = nullptr);

  // The value of the chosen entry; null when none is chosen.
  QVariant Value() const;
  // Chooses the entry of the value without telling ValueChosen; a value without an entry
  // leaves the box without a choice.
  void SetValue(const QVariant& value);

 signals:
  // The user chose an entry.
  void ValueChosen(const QVariant& value);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  const EditList& list_;
};

}  // namespace vex::client
