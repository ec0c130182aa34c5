/*
 * Paints the panel in the two colours as bands, left to right or top to bottom, or fills it with
 * the window colour when the mode is none, and keeps a caption label near its right edge. Changing
 * the caption's text, font or offset, or resizing the panel, moves the label again.
 */
#include "client/shell/listviews/gradient_panel.h"

#include <QPainter>

#include "client/shell/lists/gradient_bands.h"

namespace vex::client {

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent), caption_(new QLabel(this)) {
  QFont font = caption_->font();
  font.setBold(true);
  caption_->setFont(font);
  caption_->setStyleSheet("color: white; background: transparent;");
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void GradientPanel::SetBackgroundMode(BackgroundMode mode) {
  // Setting the same mode again asks for no repaint.
  if (mode == mode_) return;
  mode_ = mode;
  update();
}

void GradientPanel::SetGradientColors(QColor begin, QColor end) {
  begin_ = begin;
  end_ = end;
  // The colours show only while a gradient is drawn, so in mode none nothing is repainted.
  if (mode_ != BackgroundMode::kNone) update();
}

void GradientPanel::SetRightCaption(const QString& text) {
  if (text == caption_->text()) return;
  caption_->setText(text);
  PlaceCaption();
}

void GradientPanel::SetRightCaptionFont(const QFont& font) {
  caption_->setFont(font);
  PlaceCaption();
}

void GradientPanel::SetCaptionOffset(int offset) {
  caption_offset_ = offset;
  PlaceCaption();
}

void GradientPanel::PlaceCaption() {
  caption_->adjustSize();
  // The label is sized to its text first, so it ends the offset short of the right edge: a panel
  // 400 wide, a caption 80 wide and an offset of 5 put it at x 315, centred in height and 2 pixels
  // lower.
  caption_->move(width() - caption_->width() - caption_offset_, (height() - caption_->height()) / 2 + 2);
  update();
}

void GradientPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceCaption();
}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (mode_ == BackgroundMode::kNone) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  const bool vertical = mode_ == BackgroundMode::kGradientVertical;
  const Rgb begin{begin_.red(), begin_.green(), begin_.blue()}, end{end_.red(), end_.green(), end_.blue()};
  // GradientBands splits the length along the gradient into bands, and each band is filled across
  // the whole other side of the panel.
  for (const GradientBand& band : GradientBands(vertical ? height() : width(), begin, end)) {
    const QColor colour(band.colour.red, band.colour.green, band.colour.blue);
    if (vertical) {
      painter.fillRect(0, band.start, width(), band.thickness, colour);
    } else {
      painter.fillRect(band.start, 0, band.thickness, height(), colour);
    }
  }
}

}  // namespace vex::client
