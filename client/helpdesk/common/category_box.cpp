/*
 * Shows the chosen category in a read-only line edit with a trailing arrow action. The arrow, or a
 * left click while the popup is hidden, opens a Qt::Popup frame holding the category tree.
 * OpenTree loads the categories when needed, points the tree at the loaded table and places the
 * popup under the box at the box's width. A choice in the tree hides the popup, sets the box's
 * text and passes the key on as CategoryChosen.
 */
#include "client/helpdesk/common/category_box.h"

#include <QAction>
#include <QFrame>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vex::client {

CategoryBox::CategoryBox(ServerList& categories, QWidget* parent)
    : QLineEdit(parent), categories_(categories), popup_(new QFrame(this, Qt::Popup)), tree_(new CategoryTreeView) {
  setReadOnly(true);
  popup_->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(tree_);
  QAction* drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  connect(drop, &QAction::triggered, this, &CategoryBox::OpenTree);
  connect(tree_, &CategoryTreeView::CategorySelected, this, [this](std::int32_t key, const QString& text) {
    popup_->hide();
    setText(text);
    emit CategoryChosen(key, text);
  });
}

void CategoryBox::SetExtraNode(std::int32_t key, const QString& text) { tree_->SetExtraNode(key, text); }

void CategoryBox::OpenTree() {
  categories_.Subscriber().EnsureLoaded();
  // When the categories model is not open, the tree gets nullptr instead of a table.
  tree_->SelectCategory(categories_.Model().IsOpen() ? &categories_.Model().Table() : nullptr);
  popup_->setFixedWidth(width());
  // The layout's 2-pixel margins on each side take 4 pixels from the popup's width.
  tree_->setFixedWidth(width() - 4);
  // A Qt::Popup is a top-level window, so the box's bottom-left corner is mapped to screen
  // coordinates.
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  tree_->setFocus();
}

void CategoryBox::mousePressEvent(QMouseEvent* event) {
  // The popup only opens when hidden; the base handler runs in every case.
  if (event->button() == Qt::LeftButton && !popup_->isVisible()) OpenTree();
  QLineEdit::mousePressEvent(event);
}

}  // namespace vex::client
