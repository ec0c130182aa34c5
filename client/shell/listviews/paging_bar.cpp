/*
 * Runs the paging buttons of a list and captions the range of rows shown. Each button click calls
 * the matching step on the subscriber inside Fetch, emits its own signal, then UpdateStatus reads
 * the page size, total and page back from the subscriber. Fetch shows a wait cursor and an
 * optional status bar message only while the step runs. Without a subscriber, clicks still emit
 * their signals but load nothing.
 */
#include "client/shell/listviews/paging_bar.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <stdexcept>

namespace vex::client {

// When PageRowRange gives no range the none text is returned as is; otherwise %1 takes the first
// row, %2 the last and %3 the total.
QString PagingCaption(const QString& format, const QString& none, std::int32_t total, std::int32_t page_size,
                      std::int32_t page) {
  const std::optional<lib::PageRows> rows = lib::PageRowRange(total, page_size, page);
  if (!rows) return none;
  return format.arg(rows->first).arg(rows->last).arg(total);
}

PagingBar::PagingBar(QWidget* parent)
    : GradientPanel(parent),
      fetch_text_(tr("Getting data...")),
      no_status_text_(tr("No records")),
      status_text_(tr("Rows %1 to %2 of %3 total")) {
  // The children are placed at fixed x positions: buttons at 2 and 32, the spin box from 62 to
  // 136, then buttons at 138, 168 and 198.
  setFixedHeight(25);
  resize(585, 25);
  first_ = Button(QStyle::SP_MediaSkipBackward, 2);
  prior_ = Button(QStyle::SP_MediaSeekBackward, 32);
  page_size_ = new QSpinBox(this);
  page_size_->setGeometry(62, 1, 74, 24);
  // The least page size is 1, so zero rows per page cannot be entered.
  page_size_->setRange(1, 2147483647);
  page_size_->setValue(50);
  page_size_->setAlignment(Qt::AlignCenter);
  page_size_button_ = Button(QStyle::SP_BrowserReload, 138);
  next_ = Button(QStyle::SP_MediaSeekForward, 168);
  last_ = Button(QStyle::SP_MediaSkipForward, 198);
  Retranslate();
  // Tabbing starts at the page size box and its apply button before the outer buttons.
  setTabOrder(page_size_, prior_);
  setTabOrder(prior_, page_size_button_);
  setTabOrder(page_size_button_, next_);
  setTabOrder(next_, first_);
  setTabOrder(first_, last_);
  SetRightCaption(no_status_text_);

  // Each click runs the step under Fetch, then emits the button's signal, then refreshes the
  // caption and page size from the subscriber.
  const auto act = [this](QToolButton* button, std::function<void()> step, void (PagingBar::*done)()) {
    connect(button, &QToolButton::clicked, this, [this, step = std::move(step), done] {
      Fetch(step);
      emit(this->*done)();
      UpdateStatus();
    });
  };
  act(first_, [this] { subscriber_->FirstPage(); }, &PagingBar::FirstClicked);
  act(prior_, [this] { subscriber_->PriorPage(); }, &PagingBar::PriorClicked);
  act(page_size_button_, [this] { subscriber_->SetPageSize(page_size_->value()); }, &PagingBar::PageSizeClicked);
  act(next_, [this] { subscriber_->NextPage(); }, &PagingBar::NextClicked);
  act(last_, [this] { subscriber_->LastPage(); }, &PagingBar::LastClicked);
}

void PagingBar::Retranslate() {
  first_->setToolTip(tr("First page"));
  prior_->setToolTip(tr("Previous page"));
  page_size_->setToolTip(tr("Rows per page"));
  page_size_button_->setToolTip(tr("Apply the page size"));
  next_->setToolTip(tr("Next page"));
  last_->setToolTip(tr("Last page"));
}

void PagingBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    // Only texts the caller did not replace follow the language; a text given by SetStatusText
    // stays.
    if (own_no_status_text_) no_status_text_ = tr("No records");
    if (own_status_text_) status_text_ = tr("Rows %1 to %2 of %3 total");
    UpdateStatus();
  }
  GradientPanel::changeEvent(event);
}

QToolButton* PagingBar::Button(QStyle::StandardPixmap icon, int left) {
  auto* button = new QToolButton(this);
  button->setIcon(style()->standardIcon(icon));
  button->setAutoRaise(true);
  button->setGeometry(left, 2, 28, 22);
  button->setStyleSheet("QToolButton { background: rgb(239, 239, 239); } QToolButton:hover { background: rgb(166, 201, 240); }");
  return button;
}

void PagingBar::SetSubscriber(lib::RefreshSubscriber* subscriber) {
  subscriber_ = subscriber;
  UpdateStatus();
}

void PagingBar::SetStatusText(const QString& text) {
  // A text missing any of the three places is refused with an exception and the old text is kept.
  if (!text.contains("%1") || !text.contains("%2") || !text.contains("%3"))
    throw std::invalid_argument("The status text needs the places %1, %2 and %3: " + text.toStdString());
  status_text_ = text;
  own_status_text_ = false;
}

void PagingBar::Fetch(const std::function<void()>& action) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (status_bar_) {
    status_bar_->showMessage(fetch_text_);
    // The repaint shows the message at once, before the step blocks the event loop.
    status_bar_->repaint();
  }
  struct Restore {
    QPointer<QStatusBar> bar;
    // Runs even when the action throws, so the cursor is always restored; the QPointer skips a
    // status bar deleted meanwhile.
    ~Restore() {
      QApplication::restoreOverrideCursor();
      if (bar) bar->clearMessage();
    }
  } restore{status_bar_};
  if (subscriber_ != nullptr) action();
}

void PagingBar::Refresh() {
  Fetch([this] { subscriber_->Refresh(); });
  emit FirstClicked();
  UpdateStatus();
}

bool PagingBar::EnsureLoaded() {
  bool loaded = false;
  // Stays false when there is no subscriber, since Fetch then skips the action.
  Fetch([this, &loaded] { loaded = subscriber_->EnsureLoaded(); });
  emit FirstClicked();
  UpdateStatus();
  return loaded;
}

void PagingBar::UpdateStatus() {
  if (subscriber_ == nullptr) return;
  // The spin box is set back to the subscriber's size, so a value typed but not applied is
  // dropped.
  page_size_->setValue(subscriber_->PageSize());
  SetRightCaption(PagingCaption(status_text_, no_status_text_, subscriber_->TotalRecords(), subscriber_->PageSize(),
                                subscriber_->CurrentPage()));
}

}  // namespace vex::client
