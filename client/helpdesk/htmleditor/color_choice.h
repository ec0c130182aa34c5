// A colour of a dialog: its button opens the colour dialog preset to the swatch's colour, and OK
// there gives the swatch the chosen colour. No colour chosen shows the window's colour.
#pragma once

#include <QColor>
#include <QWidget>

class QFrame;
class QPushButton;

namespace vex::client {

class ColorChoice : public QWidget {
  Q_OBJECT
 public:
  explicit ColorChoice(const char* name, QWidget* parent = nullptr);

  QPushButton* Button() const { return button_; }
  // Invalid while none is chosen.
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);

 private:
  QPushButton* button_;
  QFrame* swatch_;
  QColor color_;
};

}  // namespace vex::client
