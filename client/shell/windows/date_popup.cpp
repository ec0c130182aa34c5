#include "client/shell/windows/date_popup.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QSignalBlocker>

namespace vex::client {
namespace {

class TodayWhileEmpty : public QObject {
 public:
  explicit TodayWhileEmpty(QDateTimeEdit& edit) : QObject(&edit), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && edit_.dateTime() <= edit_.minimumDateTime()) {
      // The pop-up hands a changed selection to the editor at once: the calendar keeps today quiet.
      auto* calendar = static_cast<QCalendarWidget*>(watched);
      const QSignalBlocker quiet(calendar);
      calendar->setSelectedDate(QDate::currentDate());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QDateTimeEdit& edit_;
};

}  // namespace

void OpenPopUpOnTodayWhileEmpty(QDateTimeEdit& edit) {
  edit.calendarWidget()->installEventFilter(new TodayWhileEmpty(edit));
}

}  // namespace vex::client
