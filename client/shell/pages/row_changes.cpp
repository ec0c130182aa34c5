/*
 * Sends edits of a server list's rows and lets grid rows be dragged elsewhere. SendRowChanges
 * applies one change to the model and pushes it to the server, leaving no pending edits after a
 * refusal or an error; MoveRows and MoveSelectedRows use it to set one field on many rows. The
 * drag puts the list's subscriber name on the mime data, and DraggedList reads it back where the
 * rows are dropped.
 */
#include "client/shell/pages/row_changes.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

#include "client/shell/pages/list_page.h"

namespace vex::client {
namespace {

constexpr char kRowsMime[] = "application/x-vex-list-rows";

// Starts the drag once the mouse moved far enough from a press on a selected row. The press
// has made that row the only one selected by then: the rows selected before it are dragged.
class RowDragStarter : public QObject {
 public:
  explicit RowDragStarter(ListGrid& grid) : QObject(&grid), grid_(grid) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* press = static_cast<QMouseEvent*>(event);
      const int row = grid_.RowAt(press->position().toPoint());
      // The filter sees the press before the view does, so this is still the earlier selection,
      // and the drag arms only when the pressed row was part of it.
      pressed_selection_ = grid_.SelectedRows();
      armed_ = press->button() == Qt::LeftButton && row >= 0 &&
               std::find(pressed_selection_.begin(), pressed_selection_.end(), row) != pressed_selection_.end();
      origin_ = press->position().toPoint();
      return false;
    }
    if (event->type() != QEvent::MouseMove || !armed_) return false;
    auto* move = static_cast<QMouseEvent*>(event);
    if (!(move->buttons() & Qt::LeftButton)) {
      armed_ = false;
      return false;
    }
    // Shorter moves are swallowed so the view does not drag-select; with a distance of 10, a move
    // of (4,3) has length 7 and is eaten.
    if ((move->position().toPoint() - origin_).manhattanLength() < QApplication::startDragDistance()) return true;
    armed_ = false;
    QItemSelectionModel* selection = grid_.View()->selectionModel();
    for (const int row : pressed_selection_)
      selection->select(grid_.Rows().IndexOfRow(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto* data = new QMimeData;
    data->setData(kRowsMime, QByteArray::fromStdString(grid_.List().Definition().subscriber));
    auto* drag = new QDrag(grid_.View());
    drag->setMimeData(data);
    // The mime data holds only the subscriber name, not the rows.
    drag->exec(Qt::MoveAction);
    return true;
  }

 private:
  ListGrid& grid_;
  bool armed_ = false;
  QPoint origin_;
  std::vector<int> pressed_selection_;
};

}  // namespace

bool SendRowChanges(ServerList& list, const std::function<void(ListTableModel& rows)>& change) {
  ListTableModel& model = list.Model();
  // Edits left from earlier are dropped first, so only this change reaches the server.
  model.CancelChanges();
  change(model);
  bool applied = false;
  try {
    applied = list.ApplyUpdates();
  } catch (...) {
    model.CancelChanges();
    throw;
  }
  if (!applied) model.CancelChanges();
  return applied;
}

bool MoveRows(ServerList& list, const std::vector<int>& rows, const char* field, std::int32_t target) {
  return SendRowChanges(list, [&](ListTableModel& model) {
    const int column = model.FieldColumn(field);
    for (const int row : rows) model.setData(model.index(row, column), target);
  });
}

void MoveSelectedRows(ListPage& page, const char* field, std::int32_t target, const char* status) {
  const std::vector<int> rows = page.Grid().SelectedRows();
  if (rows.empty()) return;
  bool moved = false;
  page.WithStatus(status, [&] { moved = MoveRows(page.Grid().List(), rows, field, target); });
  // The page reloads only when the server applied the move.
  if (moved) page.RefreshShown();
}

QString DraggedList(const QMimeData* data) {
  // Empty for a null drop or another format.
  return data != nullptr && data->hasFormat(kRowsMime) ? QString::fromUtf8(data->data(kRowsMime)) : QString();
}

// The filter is parented to the grid, so it is destroyed along with the grid.
void EnableRowDrag(ListGrid& grid) { grid.View()->viewport()->installEventFilter(new RowDragStarter(grid)); }

}  // namespace vex::client
