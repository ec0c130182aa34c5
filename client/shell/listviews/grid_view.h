// The view of a grid's rows: whole rows selected (several with Ctrl and Shift), group rows drawn
// across the width, the hand cursor over link cells, and while the preview is on, each row's preview
// text drawn under it across the width. Its vertical scroll bar always shows, so that the room of
// the columns does not change with the number of rows.
#pragma once

#include <QTreeView>

#include "client/shell/listviews/grid_rows_model.h"

namespace vex::client {

class GridView : public QTreeView {
  Q_OBJECT

 public:
  explicit GridView(GridRowsModel& rows, int preview_lines, QWidget* parent = nullptr);

  GridRowsModel& Rows() const { return rows_; }
  // The width the column's loaded record texts ask for, in open groups and closed ones alike; a
  // group row, drawn across the width, asks none of it.
  int ContentWidth(int column) const;
  bool PreviewShown() const { return preview_shown_; }
  void SetPreviewShown(bool shown);
  // The height the row's preview takes under it; 0 without one.
  int PreviewHeight(const QModelIndex& index) const;
  // The tree's branches stand in the first column shown.
  void PlaceTree();
  // A row inside a closed group stays out of sight: its group is not opened for it.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawGroup(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  GridRowsModel& rows_;
  int preview_lines_;
  bool preview_shown_ = false;
};

}  // namespace vex::client
