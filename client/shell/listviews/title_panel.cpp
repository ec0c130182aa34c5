/*
 * Paints the gradient background first, then the optional image at its horizontal offset; the
 * caption from the constructor is set as the right caption.
 */
#include "client/shell/listviews/title_panel.h"

#include <QPainter>

namespace vex::client {

TitlePanel::TitlePanel(const QString& caption, QWidget* parent) : GradientPanel(parent) {
  setMinimumHeight(32);
  SetRightCaption(caption);
}

void TitlePanel::SetImage(const QPixmap& image) {
  image_ = image;
  update();
}

void TitlePanel::SetImageOffset(int offset) {
  if (offset == image_offset_) return;
  image_offset_ = offset;
  update();
}

void TitlePanel::paintEvent(QPaintEvent* event) {
  GradientPanel::paintEvent(event);
  if (image_.isNull()) return;
  QPainter painter(this);
  // Centred vertically, then 2 pixels lower: a 16-pixel image in a 32-pixel panel is drawn at y =
  // (32 - 16) / 2 + 2 = 10.
  painter.drawPixmap(image_offset_, (height() - image_.height()) / 2 + 2, image_);
}

}  // namespace vex::client
