// The editor being typed in, committed before a window saves, prints or asks about its changes:
// editors that write their field when they are left (a line edit's editingFinished) have not
// written it yet when the command comes from a toolbar button or a shortcut, which take no focus.
#pragma once

#include <functional>

#include "client/shell/windows/close_question.h"

class QWidget;

namespace vex::client {

// Tells the window's focused editor that it was left and given the focus back, so that it
// writes what it holds, as pressing Tab would; nothing when no editor of the window has the focus.
// A date box left holding a text it refused is read again. False when an editor refused what it
// held (it said why): the command that committed it stops.
bool CommitTypedEditor(QWidget& window);

// A record window's close: the editor being typed in committed first (which tells what it
// refused), then the question asked when the window has changes or an editor holds a text it
// refused. Save with such a text tells it again and keeps the window; Don't Save lets it go with
// the changes. kDiscard without a question when there is nothing to lose.
CloseAnswer AskBeforeClosing(QWidget& window, Prompts& prompts, const std::function<bool()>& has_changes);

}  // namespace vex::client
