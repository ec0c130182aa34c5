// The title above a list page: the gradient, an image at the left and the caption at the right.
#pragma once

#include <QPixmap>

#include "client/shell/listviews/gradient_panel.h"

namespace vex::client {

class TitlePanel : public GradientPanel {
  Q_OBJECT

 public:
  explicit TitlePanel(const QString& caption = tr("Area Header"), QWidget* parent = nullptr);

  // None: no image.
  void SetImage(const QPixmap& image);
  void SetImageOffset(int offset);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
  int image_offset_ = 5;
};

}  // namespace vex::client
