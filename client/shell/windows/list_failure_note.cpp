/*
 * Shows a warning icon, a wrapping text and a Try Again button in one row. The button's click is
 * forwarded unchanged as RetryRequested. On a language change only the button is retitled, because
 * the text comes from the caller through SetText.
 */
#include "client/shell/windows/list_failure_note.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace vex::client {

ListFailureNote::ListFailureNote(QWidget* parent)
    : QWidget(parent), text_(new QLabel), retry_(new QPushButton(tr("Try Again"))) {
  setObjectName("noteListFailure");
  text_->setObjectName("lblListFailure");
  text_->setWordWrap(true);
  retry_->setObjectName("btnTryAgain");
  auto* picture = new QLabel;
  // The pixmap is the style's standard warning icon, drawn at 32 by 32.
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(picture);
  layout->addWidget(text_, 1);
  // The button is top-aligned, so it stays beside the first line when a long text wraps to several
  // lines.
  layout->addWidget(retry_, 0, Qt::AlignTop);
  connect(retry_, &QPushButton::clicked, this, &ListFailureNote::RetryRequested);
}

void ListFailureNote::SetText(const QString& text) { text_->setText(text); }

void ListFailureNote::changeEvent(QEvent* event) {
  // SetText's text is not re-read here, so after a language change the caller must call SetText
  // again to translate it.
  if (event->type() == QEvent::LanguageChange) retry_->setText(tr("Try Again"));
  QWidget::changeEvent(event);
}

}  // namespace vex::client
