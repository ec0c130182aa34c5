// A date editor that can also hold no date, shown blank: Delete or Backspace empties it, and its
// pop-up opens on today while it is empty.
#pragma once

#include <QDateEdit>

namespace vex::client {

class NullableDateEdit : public QDateEdit {
  Q_OBJECT
 public:
  explicit NullableDateEdit(QWidget* parent = nullptr);

  // An invalid date for none.
  QDate Value() const;
  void SetValue(const QDate& date);

 signals:
  // The user changed the date or emptied the editor.
  void ValueEdited(const QDate& date);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool setting_ = false;
};

}  // namespace vex::client
