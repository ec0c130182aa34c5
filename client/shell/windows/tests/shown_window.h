// The visible top-level window of a class that an opener showed, as a test or a scene finds it, and
// what its toolbar shows.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

namespace vex::client::testing {

// Null when none is visible.
template <class W>
W* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(widget); window != nullptr && window->isVisible()) return window;
  return nullptr;
}

// The shown commands of the window's toolbar, "|" for a separator.
inline QStringList ShownToolbar(QMainWindow& window) {
  QStringList shown;
  for (QAction* action : window.findChild<QToolBar*>("barMain")->actions())
    if (action->isVisible()) shown << (action->isSeparator() ? "|" : action->objectName());
  return shown;
}

}  // namespace vex::client::testing
