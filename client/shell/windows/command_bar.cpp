#include "client/shell/windows/command_bar.h"

#include <QMainWindow>
#include <QToolBar>

namespace vex::client {

QToolBar* AddCommandBar(QMainWindow& window, const char* name) {
  QToolBar* toolbar = window.addToolBar(QString());
  toolbar->setObjectName(name);
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The window's own pop-up menu (its toolbars to hide, nameless) from the toolbar or the menu bar.
  window.setContextMenuPolicy(Qt::NoContextMenu);
  return toolbar;
}

}  // namespace vex::client
