/*
 * Keeps a window's placement under keys made of its object name and one of five suffixes.
 * Restoring needs all five keys, and a maximized state wins over the stored rectangle.
 */
#include "client/shell/windows/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace vex::client {
namespace {

const char* const kPlacement[] = {" State", " Top", " Left", " Width", " Height"};

}  // namespace

void RestorePlacement(QWidget& window, const ClientSettings& settings) {
  const QString name = window.objectName();
  // One missing key leaves the window where it was.
  for (const char* value : kPlacement)
    if (!settings.Exists("VEX Desk Hub/" + name + value)) return;
  auto stored = [&](const char* value) { return settings.ReadLayoutInteger(name + value, 0); };
  if (stored(" State") == Qt::WindowMaximized) {
    window.setWindowState(Qt::WindowMaximized);
    return;
  }
  window.setGeometry(stored(" Left"), stored(" Top"), stored(" Width"), stored(" Height"));
}

void StorePlacement(const QWidget& window, ClientSettings& settings) {
  const QString name = window.objectName();
  // The normal geometry, so a maximized window stores the size it returns to.
  const QRect place = window.normalGeometry();
  settings.WriteLayoutInteger(name + " State", window.isMaximized() ? Qt::WindowMaximized : Qt::WindowNoState);
  settings.WriteLayoutInteger(name + " Top", place.top());
  settings.WriteLayoutInteger(name + " Left", place.left());
  settings.WriteLayoutInteger(name + " Width", place.width());
  settings.WriteLayoutInteger(name + " Height", place.height());
}

void CentreOnScreen(QWidget& window) {
  // With no primary screen the window stays put. For example, an 800x600 window on a 1920x1080
  // screen with no taskbar moves to (560, 240).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace vex::client
