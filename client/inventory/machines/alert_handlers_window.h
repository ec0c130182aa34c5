// The rules that handling alerts left on the server, in three lists: ignore (one machine's item),
// exclude (the item on every machine) and smart update (such changes stored without an alert).
// The technician deletes rules and saves the deletions; one window at a time.
#pragma once

#include <QMainWindow>
#include <array>

#include "client/inventory/machines/detail_grid.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/dialog_prompts.h"

class QAction;
class QListWidget;
class QStackedWidget;

namespace vex::client {

class TitlePanel;

class AlertHandlersWindow : public QMainWindow {
  Q_OBJECT
 public:
  enum Rules { kIgnore, kExclude, kSmartUpdate };

  // Shows the window, or brings the open one forward.
  static AlertHandlersWindow* ShowHandlers(Desk& desk);

  Rules Current() const { return current_; }
  void ShowRules(Rules rules);
  DetailGrid& Grid(Rules rules) const { return *grids_[rules]; }
  QAction* Command(const char* name) const;
  QString Title() const;

  // Deletes the selected rules of the shown list (after asking); they wait to be saved.
  void DeleteSelected();
  // Sends each list's deletions; false when one was refused (its changes stay).
  bool Save();
  // Every list drops its unsaved deletions.
  void Discard();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  explicit AlertHandlersWindow(Desk& desk);
  ServerList& List(Rules rules) const;
  bool HasChanges() const;

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_{"Machines"};
  TitlePanel* title_;
  QListWidget* navigation_;
  QStackedWidget* stack_;
  std::array<DetailGrid*, 3> grids_{};
  Rules current_ = kIgnore;
  bool closing_handled_ = false;
};

}  // namespace vex::client
