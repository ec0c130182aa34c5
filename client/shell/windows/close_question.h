// The question a window with unsaved changes asks as it closes. Exit closes every window in turn,
// so the window asking is brought to the front and named by its title.
#pragma once

class QWidget;

namespace vex::client {

class Prompts;

// Yes saves the window's changes before it closes, No lets them go; Cancel keeps the window open,
// which also calls off the Exit or Log Out that asked.
enum class CloseAnswer { kSave, kDiscard, kStay };
CloseAnswer AskSaveBeforeClosing(QWidget& window, Prompts& prompts);

}  // namespace vex::client
