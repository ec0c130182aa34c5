// The editor being typed in, committed before a window saves, prints or asks about its changes:
// editors that write their field when they are left (a line edit's editingFinished) have not
// written it yet when the command comes from a toolbar button or a shortcut, which take no focus.
#pragma once

class QWidget;

namespace vex::client {

// Tells the window's focused editor that it was left and given the focus back, so that it
// writes what it holds, as pressing Tab would; nothing when no editor of the window has the focus.
// A date box left holding a text it refused is read again. False when an editor refused what it
// held (it said why): the command that committed it stops.
bool CommitTypedEditor(QWidget& window);

}  // namespace vex::client
