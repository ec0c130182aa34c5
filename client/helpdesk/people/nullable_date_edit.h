// A date editor that can also hold no date, shown blank: Delete or Backspace empties it, and a
// click on an empty editor starts from today.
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
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool setting_ = false;
};

}  // namespace vex::client
