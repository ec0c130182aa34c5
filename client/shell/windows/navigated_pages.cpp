/*
 * Keeps a list of navigation items and a stack of pages in step by index. Each AddPage appends one
 * of each, and one connection makes the list's current row set the stack's current page, so
 * ShowPage and ShowPageOf only move the row.
 */
#include "client/shell/windows/navigated_pages.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

namespace vex::client {

NavigatedPages::NavigatedPages(QWidget* parent)
    : QWidget(parent), navigation_(new QListWidget), pages_(new QStackedWidget) {
  navigation_->setObjectName("navPages");
  navigation_->setFixedWidth(150);
  navigation_->setSpacing(2);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(navigation_);
  layout->addWidget(pages_, 1);
  connect(navigation_, &QListWidget::currentRowChanged, pages_, &QStackedWidget::setCurrentIndex);
}

void NavigatedPages::AddPage(QWidget* page) {
  // The item starts without text; SetCaption fills it later by the same index as its page.
  new QListWidgetItem(navigation_);
  pages_->addWidget(page);
  if (navigation_->currentRow() < 0) navigation_->setCurrentRow(0);
}

void NavigatedPages::SetCaption(int page, const QString& caption) { navigation_->item(page)->setText(caption); }

void NavigatedPages::ShowPage(int page) { navigation_->setCurrentRow(page); }

void NavigatedPages::ShowPageOf(const QWidget* widget) {
  // The first page whose subtree holds the widget shows; when none does, the current page stays.
  for (int page = 0; page < pages_->count(); ++page)
    if (pages_->widget(page)->isAncestorOf(widget)) return ShowPage(page);
}

int NavigatedPages::CurrentPage() const { return pages_->currentIndex(); }

}  // namespace vex::client
