// The toolbar of a window's commands: fixed in place, its buttons showing their texts. It offers
// no pop-up menu of its own: a window's only toolbars are not to be hidden, and the menu would
// name none of them.
#pragma once

class QMainWindow;
class QToolBar;

namespace vex::client {

QToolBar* AddCommandBar(QMainWindow& window, const char* name);

}  // namespace vex::client
