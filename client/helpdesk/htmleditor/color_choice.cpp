/*
 * Pairs a push button with a boxed swatch: the button opens the colour dialog, and a chosen colour
 * is stored and painted into the swatch. The stored colour starts invalid, and an invalid colour
 * paints the swatch in the widget's own window colour.
 */
#include "client/helpdesk/htmleditor/color_choice.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace vex::client {

ColorChoice::ColorChoice(const char* name, QWidget* parent)
    : QWidget(parent), button_(new QPushButton), swatch_(new QFrame) {
  setObjectName(name);
  button_->setObjectName(QString(name) + "Button");
  swatch_->setObjectName(QString(name) + "Swatch");
  swatch_->setFrameShape(QFrame::Box);
  swatch_->setFixedSize(32, 20);
  swatch_->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
  layout->addWidget(swatch_);
  layout->addStretch();
  SetColor({});
  connect(button_, &QPushButton::clicked, this, [this] {
    // Cancelling the dialog returns an invalid colour, so the previous choice stays.
    const QColor chosen = QColorDialog::getColor(color_.isValid() ? color_ : palette().color(QPalette::Window), this);
    if (chosen.isValid()) SetColor(chosen);
  });
}

void ColorChoice::SetColor(const QColor& color) {
  color_ = color;
  QPalette swatch = palette();
  swatch.setColor(QPalette::Window, color.isValid() ? color : palette().color(QPalette::Window));
  swatch_->setPalette(swatch);
}

}  // namespace vex::client
