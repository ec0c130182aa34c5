#include "client/inventory/machines/paged_body.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

#include "client/shell/session/result_check.h"

namespace vex::client {

namespace {

constexpr int kNavigationWidth = 170;

}  // namespace

PagedBody::PagedBody(Captions& captions, QWidget* parent)
    : QWidget(parent), captions_(captions), navigation_(new QListWidget), stack_(new QStackedWidget) {
  navigation_->setObjectName("navBar");
  navigation_->setFixedWidth(kNavigationWidth);
  navigation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  navigation_->setStyleSheet("QListWidget { background: #DDE7F5; } QListWidget::item { padding: 5px; }");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigation_);
  layout->addWidget(stack_, 1);
  connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row == current_) return;
    try {
      GoTo(row);
    } catch (const RefusalTold&) {
      // Told already: it stops here rather than unwind through the list's handling of the click.
    }
  });
}

int PagedBody::AddPage(const char* name, const char* caption, std::function<QWidget*()> build) {
  auto* item = new QListWidgetItem(navigation_);
  item->setData(Qt::UserRole, QString::fromLatin1(name));
  captions_.Add(
      [this, item](const QString& text) {
        item->setText(text);
        FitNavigation();
      },
      caption);
  pages_.push_back({std::move(build)});
  auto* holder = new QWidget;  // stands in for the page until it is built
  holder->setObjectName(name);
  stack_->addWidget(holder);
  return static_cast<int>(pages_.size()) - 1;
}

void PagedBody::FitNavigation() {
  // The item's padding on both sides, the frame and a little air.
  constexpr int kItemMargins = 30;
  int widest = 0;
  for (int row = 0; row < navigation_->count(); ++row)
    widest = std::max(widest, navigation_->fontMetrics().horizontalAdvance(navigation_->item(row)->text()));
  navigation_->setFixedWidth(std::max(kNavigationWidth, widest + kItemMargins));
}

void PagedBody::SetPageVisible(int page, bool visible) { navigation_->item(page)->setHidden(!visible); }

bool PagedBody::IsPageVisible(int page) const { return !navigation_->item(page)->isHidden(); }

QWidget* PagedBody::Built(int page) const { return pages_.at(static_cast<std::size_t>(page)).page; }

QWidget* PagedBody::Page(int page) {
  Entry& entry = pages_.at(static_cast<std::size_t>(page));
  if (entry.page == nullptr) {
    entry.page = entry.build();
    QWidget* holder = stack_->widget(page);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(entry.page);
  }
  return entry.page;
}

void PagedBody::GoTo(int page) {
  if (!IsPageVisible(page)) return;
  try {
    Page(page);
  } catch (...) {
    // A page whose lists could not be fetched is not built (the failure was told or goes on): the
    // navigation stays on the page shown, from where the next visit builds it again.
    const QSignalBlocker quiet(navigation_);
    navigation_->setCurrentRow(current_);
    throw;
  }
  current_ = page;
  stack_->setCurrentIndex(page);
  navigation_->setCurrentRow(page);
  emit PageChanged(page);
}

QWidget* Scrolled(QWidget* content) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace vex::client
