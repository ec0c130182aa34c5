// Steps the family's windows share: a speaker told after a save with its status text, a window
// opened under the hourglass, and an item deleted from its own window.
#pragma once

#include <QString>
#include <functional>

#include "client/shell/lists/desk.h"

namespace vex::client {

class RecordWindow;

// The current user holds the help-desk right.
bool HasHelpDesk(Desk& desk);

// The speaker's lists reload with the status text shown; a failing reload is told and the
// caller goes on.
void SpeakWithStatus(Desk& desk, Prompts& prompts, const char* speaker, const QString& status);

// Runs the step (opening a window) under the hourglass with the status text; what it raises is
// told.
void RunWithStatus(Prompts& prompts, const QString& status, const std::function<void()>& step);

// After the question, deletes the window's item at once through `update` with the status text,
// closes the window without asking about its edits, then runs `deleted`. A refused deletion
// leaves the window as it was, edits and all.
void DeleteFromWindow(Desk& desk, RecordWindow& window, Prompts& prompts, const UpdateCall& update,
                      const QString& question, const QString& status, const std::function<void()>& deleted);

}  // namespace vex::client
