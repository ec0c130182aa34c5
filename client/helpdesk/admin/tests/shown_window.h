// The visible top-level window of a class, as a test or a scene finds what a command opened.
#pragma once

#include <QApplication>
#include <QWidget>

namespace vex::client::testing {

// Null when there is none.
template <class W>
W* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<W*>(widget); window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace vex::client::testing
