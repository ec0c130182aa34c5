#include "client/shell/windows/command_bar.h"

#include <QMainWindow>
#include <QToolBar>

namespace vex::client {

QToolBar* AddCommandBar(QMainWindow& window, const char* name) {
  QToolBar* toolbar = window.addToolBar(QString());
  toolbar->setObjectName(name);
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
  return toolbar;
}

}  // namespace vex::client
