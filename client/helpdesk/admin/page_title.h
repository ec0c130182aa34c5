// The heading at the top of a window's page ("Your Profile", "Outgoing Email").
#pragma once

#include <QLabel>

namespace vex::client {

inline QLabel* NewPageTitle() {
  auto* title = new QLabel;
  QFont font = title->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 3);
  title->setFont(font);
  return title;
}

}  // namespace vex::client
