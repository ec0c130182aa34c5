#include "client/shell/listviews/grid_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vex::client {
namespace {

constexpr int kPreviewIndent = 24;

// Record rows grow by their preview's height.
class PreviewDelegate : public QStyledItemDelegate {
 public:
  explicit PreviewDelegate(GridView& view) : QStyledItemDelegate(&view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(size.height() + view_.PreviewHeight(index));
    return size;
  }

 private:
  GridView& view_;
};

}  // namespace

GridView::GridView(GridRowsModel& rows, int preview_lines, QWidget* parent)
    : QTreeView(parent), rows_(rows), preview_lines_(preview_lines) {
  setModel(&rows_);
  setItemDelegate(new PreviewDelegate(*this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setAlternatingRowColors(true);
  setMouseTracking(true);
  // The columns keep their room whatever the rows: a scroll bar that came and went with them (a
  // filter leaving a few) would move every column right of the one that takes the spare width.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setSectionsMovable(true);
  header()->setStretchLastSection(true);
  header()->setDefaultSectionSize(140);
  connect(&rows_, &QAbstractItemModel::modelReset, this, [this] {
    setRootIsDecorated(!rows_.Groups().empty());
    expandAll();
    PlaceTree();
  });
  connect(header(), &QHeaderView::sectionMoved, this, &GridView::PlaceTree);
  connect(header(), &QHeaderView::sectionResized, this, &GridView::PlaceTree);
}

int GridView::ContentWidth(int column) const {
  // As many rows as the header measures when it sizes a column to its contents.
  const int measured = header()->resizeContentsPrecision();
  const int rows = measured > 0 ? std::min(rows_.Source().rowCount(), measured) : rows_.Source().rowCount();
  int widest = 0;
  for (int row = 0; row < rows; ++row) {
    const QModelIndex cell = rows_.IndexOfRow(row, column);
    int width = sizeHintForIndex(cell).width();
    if (column == treePosition()) {
      int level = rootIsDecorated() ? 1 : 0;
      for (QModelIndex up = cell.parent(); up.isValid(); up = up.parent()) ++level;
      width += level * indentation();
    }
    widest = std::max(widest, width);
  }
  return widest;
}

void GridView::PlaceTree() {
  for (int visual = 0; visual < header()->count(); ++visual) {
    const int logical = header()->logicalIndex(visual);
    if (header()->isSectionHidden(logical)) continue;
    if (treePosition() != logical) setTreePosition(logical);
    return;
  }
}

void GridView::SetPreviewShown(bool shown) {
  preview_shown_ = shown;
  // Rows of one height are laid out without asking each row.
  setUniformRowHeights(!shown);
  setAlternatingRowColors(!shown);  // a preview band takes its row's colour
  scheduleDelayedItemsLayout();
  viewport()->update();
}

int GridView::PreviewHeight(const QModelIndex& index) const {
  if (!preview_shown_ || rows_.IsGroup(index)) return 0;
  const QString text = rows_.PreviewText(index);
  if (text.isEmpty()) return 0;
  const QFontMetrics metrics(font());
  const int width = std::max(viewport()->width() - kPreviewIndent - 4, 40);
  const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
  return std::min(needed.height(), preview_lines_ * metrics.lineSpacing()) + 4;
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
    if (!isExpanded(up)) return;
  // A row's index names its first field, which the grid may hide: the row is reached at its first
  // shown column, so that the grid does not scroll sideways to a column nobody sees.
  QModelIndex target = index;
  if (target.isValid() && header()->isSectionHidden(target.column())) {
    for (int visual = 0; visual < header()->count(); ++visual) {
      const int logical = header()->logicalIndex(visual);
      if (header()->isSectionHidden(logical)) continue;
      target = index.siblingAtColumn(logical);
      break;
    }
  }
  QTreeView::scrollTo(target, hint);
}

// A group row: its branch in the tree's column, then its text across the width.
void GridView::DrawGroup(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  int depth = 0;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ++depth;
  const bool selected = selectionModel() != nullptr && selectionModel()->isSelected(index);
  const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
  painter->save();
  painter->fillRect(row, selected ? palette().highlight() : palette().alternateBase());
  const QRect branches(columnViewportPosition(treePosition()) + depth * indentation(), row.y(), indentation(), row.height());
  drawBranches(painter, branches, index);
  QFont bold = font();
  bold.setBold(true);
  painter->setFont(bold);
  painter->setPen(selected ? palette().highlightedText().color() : palette().text().color());
  painter->drawText(row.adjusted(branches.right() + 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, rows_.CellText(index));
  painter->restore();
}

void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (rows_.IsGroup(index)) {
    DrawGroup(painter, option, index);
    return;
  }
  const int band = PreviewHeight(index);
  if (band == 0) {
    QTreeView::drawRow(painter, option, index);
    return;
  }
  QStyleOptionViewItem cells = option;
  cells.rect.setHeight(option.rect.height() - band);
  QTreeView::drawRow(painter, cells, index);
  const QRect area(0, cells.rect.bottom() + 1, viewport()->width(), band);
  const bool selected = selectionModel() != nullptr && selectionModel()->isSelected(index);
  painter->save();
  painter->fillRect(area, selected ? palette().highlight() : palette().base());
  painter->setPen(selected ? palette().highlightedText().color() : QColor::fromRgb(kLinkColour));
  painter->setClipRect(area);
  painter->drawText(area.adjusted(kPreviewIndent, 1, -4, -3), Qt::TextWordWrap, rows_.PreviewText(index));
  painter->restore();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  QTreeView::mouseMoveEvent(event);
  if (rows_.IsLink(indexAt(event->position().toPoint())))
    viewport()->setCursor(Qt::PointingHandCursor);
  else
    viewport()->unsetCursor();
}

void GridView::leaveEvent(QEvent* event) {
  viewport()->unsetCursor();
  QTreeView::leaveEvent(event);
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  if (preview_shown_) scheduleDelayedItemsLayout();  // the previews wrap anew
}

}  // namespace vex::client
