// The bar under a server list: first, prior, page size, next and last page, and the rows shown of
// the total at its right. Every action runs in the fetch frame: the busy cursor and the status
// text while the subscriber loads, then the caption from the subscriber's paging state.
#pragma once

#include <QPointer>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <functional>

#include "client/shell/listviews/gradient_panel.h"
#include "vex/lib/list_refresh.h"

namespace vex::client {

class PagingBar : public GradientPanel {
  Q_OBJECT

 public:
  explicit PagingBar(QWidget* parent = nullptr);

  // Neither is owned.
  void SetSubscriber(lib::RefreshSubscriber* subscriber);
  void SetStatusBar(QStatusBar* bar) { status_bar_ = bar; }

  // "Rows %1 to %2 of %3 total"; a text without the three places is refused and not kept.
  void SetStatusText(const QString& text);
  QString DataFetchText() const { return fetch_text_; }
  void SetDataFetchText(const QString& text) { fetch_text_ = text; }
  void SetNoStatusText(const QString& text) {
    no_status_text_ = text;
    own_no_status_text_ = false;
  }

  // Runs the action with the busy cursor and the fetch text, restored also when it raises; nothing
  // without a subscriber.
  void Fetch(const std::function<void()>& action);
  // The subscriber's reload in the fetch frame.
  void Refresh();
  bool EnsureLoaded();
  void UpdateStatus();

  QToolButton* FirstButton() const { return first_; }
  QToolButton* PriorButton() const { return prior_; }
  QToolButton* PageSizeButton() const { return page_size_button_; }
  QToolButton* NextButton() const { return next_; }
  QToolButton* LastButton() const { return last_; }
  QSpinBox* PageSizeBox() const { return page_size_; }

 protected:
  void changeEvent(QEvent* event) override;

 signals:
  void FirstClicked();
  void PriorClicked();
  void PageSizeClicked();
  void NextClicked();
  void LastClicked();

 private:
  QToolButton* Button(QStyle::StandardPixmap icon, int left);
  void Retranslate();

  lib::RefreshSubscriber* subscriber_ = nullptr;
  QPointer<QStatusBar> status_bar_;
  QString fetch_text_;
  QString no_status_text_;
  QString status_text_;
  // Texts nobody set follow the language.
  bool own_status_text_ = true;
  bool own_no_status_text_ = true;
  QToolButton* first_;
  QToolButton* prior_;
  QSpinBox* page_size_;
  QToolButton* page_size_button_;
  QToolButton* next_;
  QToolButton* last_;
};

// The right caption for that paging state: `none` without rows.
QString PagingCaption(const QString& format, const QString& none, std::int32_t total, std::int32_t page_size,
                      std::int32_t page);

}  // namespace vex::client
