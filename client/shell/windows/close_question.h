// The question a window with unsaved changes asks as it closes. Exit closes every window in turn,
// so the window asking is brought to the front and named by its title. While another user takes
// over the program the previous user's windows close without it: their changes are dropped.
#pragma once

#include <QStringList>

class QWidget;

namespace vex::client {

class Prompts;

// Yes saves the window's changes before it closes, No lets them go; Cancel keeps the window open,
// which also calls off the Exit or Log Out that asked. No, without asking, while a
// ChangesDroppedOnClose lives.
enum class CloseAnswer { kSave, kDiscard, kStay };
CloseAnswer AskSaveBeforeClosing(QWidget& window, Prompts& prompts);

// While it lives, a window that closes drops its unsaved changes without the question (they can
// no longer be saved as the user who made them), and an editor that would refuse its value is not
// committed; the titles of the windows that had changes are noted.
class ChangesDroppedOnClose {
 public:
  ChangesDroppedOnClose();
  ~ChangesDroppedOnClose();
  ChangesDroppedOnClose(const ChangesDroppedOnClose&) = delete;
  ChangesDroppedOnClose& operator=(const ChangesDroppedOnClose&) = delete;

  static bool Active();
  // The window's changes are dropped: its title is noted.
  void Note(const QWidget& window);
  // The titles of the windows whose changes were dropped, as they closed.
  const QStringList& Windows() const { return windows_; }

 private:
  QStringList windows_;
};

}  // namespace vex::client
