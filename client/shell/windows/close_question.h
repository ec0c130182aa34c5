// The question a window with unsaved changes asks as it closes. Exit closes every window in turn,
// so the window asking is brought to the front and named by its title.
#pragma once

class QWidget;

namespace vex::client {

class Prompts;

// True for Yes: save the window's changes before it closes.
bool AskSaveBeforeClosing(QWidget& window, Prompts& prompts);

}  // namespace vex::client
