// The toolbar of a window's commands: fixed in place, its buttons showing their texts. Its window
// offers no pop-up menu of toolbars, neither on them nor on the menu bar: a window's only toolbars
// are not to be hidden, and the menu would name none of them. A separator shows only between two
// groups of shown commands, one at most, as a menu folds its own: a toolbar does not, and a group
// whose commands a window hides, or moves elsewhere, would leave two side by side.
#pragma once

class QMainWindow;
class QToolBar;

namespace vex::client {

QToolBar* AddCommandBar(QMainWindow& window, const char* name);

}  // namespace vex::client
