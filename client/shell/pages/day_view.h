// One calendar day in 30-minute slots down the hours it shows, with the day's appointments drawn
// over the slots they take. A click selects a slot (or the appointment under it), a double click
// asks for the appointment under the mouse or a new one in the slot, a right click for the pop-up.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>
#include <vector>

#include "client/shell/pages/day_hours.h"

namespace vex::client {

struct DayAppointment {
  std::int32_t id = 0;
  TimeSpan span;
  QString text;
};

// "09:00 - 10:30"; a period over several days with its dates, on each day it shows.
QString PeriodText(const TimeSpan& span);

class DayView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlotMinutes = 30;

  explicit DayView(QWidget* parent = nullptr);

  // The day with its appointments (those that overlap it) over the fitted hours; the selected
  // slot is kept when it lies on the day.
  void ShowDay(QDate day, std::vector<DayAppointment> appointments);
  QDate Day() const { return day_; }
  DayHours Hours() const { return hours_; }
  const std::vector<DayAppointment>& Appointments() const { return appointments_; }

  // The slot's start under the point, and the appointment drawn there; none outside them.
  std::optional<QDateTime> SlotAt(const QPoint& point) const;
  const DayAppointment* AppointmentAt(const QPoint& point) const;
  // The slot's rectangle, for a slot the day shows.
  QRect SlotRect(const QDateTime& start) const;

  std::optional<QDateTime> SelectedSlot() const { return selected_; }
  void SelectSlot(std::optional<QDateTime> start);
  // The appointment that takes the selected slot (the one clicked where several do); none without one.
  const DayAppointment* SelectedAppointment() const;

  QSize sizeHint() const override;

 signals:
  void AppointmentActivated(std::int32_t id);
  void SlotActivated(const QDateTime& start);
  // The selected slot changed, or was dropped with its day.
  void SlotSelected(const std::optional<QDateTime>& start);
  void PopUpRequested(const QPoint& global, bool on_appointment);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int Slots() const;
  QDateTime SlotStart(int slot) const;
  int MinimumSlotHeight() const;
  int SlotHeight() const;
  int GutterWidth() const;
  QRect AppointmentRect(const DayAppointment& appointment, int lane, int lanes) const;
  // Each appointment's lane and the lanes of its overlapping group, side by side.
  std::vector<std::pair<int, int>> Lanes() const;

  QDate day_;
  DayHours hours_;
  std::vector<DayAppointment> appointments_;
  std::optional<QDateTime> selected_;
  std::int32_t clicked_ = 0;
};

}  // namespace vex::client
