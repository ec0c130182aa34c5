/*
 * Draws one day as a column of time slots with the day's appointments laid over them, and turns
 * mouse input into a selected slot and signals. Every geometry helper reads hours_, and ShowDay
 * refits it from the appointments before anything depends on it. Painting and hit testing both
 * place boxes through Lanes and AppointmentRect, so a click lands on the box drawn there.
 * selected_ and clicked_ link mousePressEvent, SelectSlot and SelectedAppointment.
 */
#include "client/shell/pages/day_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "client/shell/lists/wall_clock.h"
#include "client/shell/session/clock_format.h"

namespace vex::client {

// Times only when both ends share a date, as 09:00 - 10:30; otherwise both ends with their dates,
// so one ending at midnight the next day shows dates too.
QString PeriodText(const TimeSpan& span) {
  if (span.start.date() == span.end.date())
    return span.start.time().toString(kClockFormat) + " - " + span.end.time().toString(kClockFormat);
  const QLocale locale;
  return locale.toString(span.start, MomentFormat()) + " - " + locale.toString(span.end, MomentFormat());
}

DayView::DayView(QWidget* parent) : QWidget(parent), day_(QDate::currentDate()) {
  setObjectName("dayView");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumHeight(Slots() * MinimumSlotHeight());
}

// The last hour counts whole: hours 9 to 18 give (18 - 9 + 1) * 60 / 30 = 20 slots, the last from
// 18:30 to 19:00.
int DayView::Slots() const { return (hours_.last - hours_.first + 1) * 60 / kSlotMinutes; }

int DayView::MinimumSlotHeight() const { return fontMetrics().height() + 8; }

// The slots share the height the view is given, never less than a line each.
int DayView::SlotHeight() const { return std::max(MinimumSlotHeight(), height() / Slots()); }

int DayView::GutterWidth() const { return fontMetrics().horizontalAdvance("00:00") + 16; }

QSize DayView::sizeHint() const { return {400, Slots() * MinimumSlotHeight()}; }

// hours_ is refitted first, because the selection check and the minimum height depend on it; a
// selection off the day or outside the new hours is dropped, which emits SlotSelected with none.
void DayView::ShowDay(QDate day, std::vector<DayAppointment> appointments) {
  day_ = day;
  appointments_ = std::move(appointments);
  std::vector<TimeSpan> spans;
  for (const DayAppointment& appointment : appointments_) spans.push_back(appointment.span);
  hours_ = FitDayHours(day_, spans, kSlotMinutes);
  if (selected_ &&
      (selected_->date() != day_ || selected_->time().hour() < hours_.first || selected_->time().hour() > hours_.last))
    SelectSlot(std::nullopt);
  setMinimumHeight(Slots() * MinimumSlotHeight());
  updateGeometry();
  update();
}

// On the wall clock, as the appointments are: every slot of the day has its place, those of an hour
// the local clock skips too.
QDateTime DayView::SlotStart(int slot) const {
  // With hours from 8, slot 3 starts 3 * 30 * 60 = 5400 seconds after 8:00, at 9:30; the product
  // is taken in 64 bits.
  return WallClock(day_, QTime(hours_.first, 0)).addSecs(static_cast<qint64>(slot) * kSlotMinutes * 60);
}

// The gutter, points above the top and points below the last slot hit nothing; with slots 30
// pixels high, y = 95 falls in slot 3.
std::optional<QDateTime> DayView::SlotAt(const QPoint& point) const {
  if (point.x() < GutterWidth() || point.y() < 0) return std::nullopt;
  const int slot = point.y() / SlotHeight();
  if (slot >= Slots()) return std::nullopt;
  return SlotStart(slot);
}

QRect DayView::SlotRect(const QDateTime& start) const {
  const qint64 minutes = SlotStart(0).secsTo(start) / 60;
  return {GutterWidth(), static_cast<int>(minutes / kSlotMinutes) * SlotHeight(), width() - GutterWidth(),
          SlotHeight()};
}

// Minutes from the first slot's start are clamped to the shown range, so spans crossing the day's
// edges stop at the top or bottom. With slots 40 pixels high, 9:15 to 10:00 under a 9:00 start
// gives top 20 and bottom 80; a short appointment is still half a slot tall.
QRect DayView::AppointmentRect(const DayAppointment& appointment, int lane, int lanes) const {
  const QDateTime top_time = SlotStart(0);
  const double per_minute = static_cast<double>(SlotHeight()) / kSlotMinutes;
  const qint64 from = std::max<qint64>(0, top_time.secsTo(appointment.span.start) / 60);
  const qint64 to =
      std::min<qint64>(static_cast<qint64>(Slots()) * kSlotMinutes, top_time.secsTo(appointment.span.end) / 60);
  const int left = GutterWidth() + 4;
  const int lane_width = std::max(1, (width() - left - 4) / std::max(1, lanes));
  const int top = static_cast<int>(from * per_minute);
  const int bottom = std::max(top + SlotHeight() / 2, static_cast<int>(to * per_minute));
  return {left + lane * lane_width, top + 1, lane_width - 2, bottom - top - 2};
}

std::vector<std::pair<int, int>> DayView::Lanes() const {
  // Appointments in start order take the first lane free at their start; a group of overlapping
  // ones shares the width.
  std::vector<std::size_t> order(appointments_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return appointments_[a].span.start < appointments_[b].span.start; });
  std::vector<std::pair<int, int>> lanes(appointments_.size(), {0, 1});
  // lane_ends holds the end of the last appointment in each lane of the open group; group_end is
  // the group's latest end.
  std::vector<QDateTime> lane_ends;
  std::vector<std::size_t> group;
  QDateTime group_end;
  auto close_group = [&] {
    // Members learn the group's lane count only when the group closes, so all of them share the
    // final width.
    for (std::size_t member : group) lanes[member].second = static_cast<int>(lane_ends.size());
    group.clear();
    lane_ends.clear();
  };
  for (std::size_t index : order) {
    const TimeSpan& span = appointments_[index].span;
    // Ends are exclusive, so a start equal to the group's latest end begins a new group and
    // back-to-back appointments keep the full width. 9:00-10:00, 9:30-10:30 and 10:00-11:00 form
    // one group in lanes 0, 1 and 0, two lanes wide.
    if (!group.empty() && span.start >= group_end) close_group();
    std::size_t lane = 0;
    while (lane < lane_ends.size() && lane_ends[lane] > span.start) ++lane;
    if (lane == lane_ends.size()) lane_ends.push_back(span.end);
    lane_ends[lane] = span.end;
    group_end = group.empty() ? span.end : std::max(group_end, span.end);
    group.push_back(index);
    lanes[index].first = static_cast<int>(lane);
  }
  close_group();
  return lanes;
}

// Lanes are recomputed on each call; the first appointment in list order whose box holds the point
// wins.
const DayAppointment* DayView::AppointmentAt(const QPoint& point) const {
  const std::vector<std::pair<int, int>> lanes = Lanes();
  for (std::size_t i = 0; i < appointments_.size(); ++i)
    if (AppointmentRect(appointments_[i], lanes[i].first, lanes[i].second).contains(point)) return &appointments_[i];
  return nullptr;
}

void DayView::SelectSlot(std::optional<QDateTime> start) {
  selected_ = std::move(start);
  update();
  emit SlotSelected(selected_);
}

// Overlap is tested against the half-open slot, with a zero-length appointment counting as one
// second so it still takes its slot. The first overlapping appointment in list order is kept
// unless a later one has the clicked id.
const DayAppointment* DayView::SelectedAppointment() const {
  if (!selected_) return nullptr;
  const QDateTime slot_end = selected_->addSecs(kSlotMinutes * 60);
  const DayAppointment* found = nullptr;
  for (const DayAppointment& appointment : appointments_) {
    const bool overlaps = appointment.span.start < slot_end &&
                          std::max(appointment.span.end, appointment.span.start.addSecs(1)) > *selected_;
    if (overlaps && (found == nullptr || appointment.id == clicked_)) found = &appointment;
  }
  return found;
}

void DayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.base());
  painter.fillRect(QRect(0, 0, GutterWidth(), height()), colours.window());
  for (int slot = 0; slot < Slots(); ++slot) {
    const QDateTime start = SlotStart(slot);
    const QRect cell = SlotRect(start);
    // Working hours stand out from the fitted ones around them.
    const bool working = start.time() >= QTime(9, 0) && start.time() < QTime(18, 0);
    // The selection's fill takes precedence over the shading outside working hours.
    if (selected_ && *selected_ == start)
      painter.fillRect(cell, colours.highlight().color().lighter(170));
    else if (!working)
      painter.fillRect(cell, colours.alternateBase());
    painter.setPen(colours.mid().color());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    if (start.time().minute() == 0) {
      painter.setPen(colours.text().color());
      painter.drawText(QRect(0, cell.top(), GutterWidth() - 6, cell.height()), Qt::AlignRight | Qt::AlignVCenter,
                       start.time().toString(kClockFormat));
    }
  }
  painter.setPen(colours.mid().color());
  painter.drawLine(GutterWidth(), 0, GutterWidth(), height());
  const std::vector<std::pair<int, int>> lanes = Lanes();
  for (std::size_t i = 0; i < appointments_.size(); ++i) {
    const DayAppointment& appointment = appointments_[i];
    const QRect box = AppointmentRect(appointment, lanes[i].first, lanes[i].second);
    if (box.height() <= 0) continue;
    painter.setPen(colours.highlight().color());
    painter.setBrush(colours.highlight().color().lighter(190));
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(colours.text().color());
    painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     PeriodText(appointment.span) + "  " + appointment.text);
  }
}

// clicked_ is set before SelectSlot because receivers of SlotSelected may ask for
// SelectedAppointment. A click in the gutter selects nothing, while a right click asks for the
// pop-up wherever it lands.
void DayView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (const std::optional<QDateTime> slot = SlotAt(point)) {
    const DayAppointment* appointment = AppointmentAt(point);
    clicked_ = appointment != nullptr ? appointment->id : 0;
    SelectSlot(slot);
  }
  if (event->button() == Qt::RightButton)
    emit PopUpRequested(event->globalPosition().toPoint(), AppointmentAt(point) != nullptr);
}

// An appointment under the mouse takes precedence over the slot beneath it.
void DayView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  if (const DayAppointment* appointment = AppointmentAt(point))
    emit AppointmentActivated(appointment->id);
  else if (const std::optional<QDateTime> slot = SlotAt(point))
    emit SlotActivated(*slot);
}

}  // namespace vex::client
