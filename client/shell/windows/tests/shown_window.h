// The visible top-level window of a class that an opener showed, as a test or a scene finds it.
#pragma once

#include <QApplication>
#include <QWidget>

namespace vex::client::testing {

// Null when none is visible.
template <class W>
W* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(widget); window != nullptr && window->isVisible()) return window;
  return nullptr;
}

}  // namespace vex::client::testing
