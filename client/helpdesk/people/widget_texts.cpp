/*
 * Keeps each widget's source text so a whole window can be translated again later. Text and Hint
 * record the widget, its source and its kind in call order, and Retranslate walks that list to
 * look each source up in the "People" context. NewHeading and NewHint build the page's heading and
 * hint widgets.
 */
#include "client/helpdesk/people/widget_texts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace vex::client {

QString PeopleText(const char* source) { return QCoreApplication::translate("People", source); }

void WidgetTexts::Retranslate() const {
  for (const Entry& entry : entries_) {
    const QString text = PeopleText(entry.source);
    // A hint entry always sets the tool tip, whatever the widget's type. A text entry on a widget
    // that is none of the three types is left unchanged.
    if (entry.hint)
      entry.widget->setToolTip(text);
    else if (auto* label = qobject_cast<QLabel*>(entry.widget))
      label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(entry.widget))
      button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(entry.widget))
      group->setTitle(text);
  }
}

QLabel* NewHeading() {
  auto* heading = new QLabel;
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 3);
  heading->setFont(font);
  return heading;
}

QWidget* NewHint(QLabel* text) {
  auto* hint = new QWidget;
  auto* picture = new QLabel;
  // The picture is taken from the hint widget's own style at 32 by 32 pixels. The text gets
  // stretch 1, so it takes the spare width and wraps beside the top-aligned picture.
  picture->setPixmap(hint->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  text->setWordWrap(true);
  auto* layout = new QHBoxLayout(hint);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addWidget(text, 1);
  return hint;
}

}  // namespace vex::client
