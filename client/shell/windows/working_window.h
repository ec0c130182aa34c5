// The main window the user works in: the one his last click or key went to, a menu's popup or a
// dialog counting as the main window it belongs to. A window that he opens tells there what it
// fetches. Neither the active window nor the one under the pointer says where a command was
// given: without a window manager a click activates no window, a menu's popup holds the keyboard
// until its command has run, and the pointer rests over whatever window lies under the menu's item.
#pragma once

#include <QMainWindow>

namespace vex::client {

// Follows the user's clicks and keys for the program's whole run.
void FollowWorkingWindow();

// The main window of the user's last click or key while it is open, else the active main window.
QMainWindow* WorkingWindow();

}  // namespace vex::client
